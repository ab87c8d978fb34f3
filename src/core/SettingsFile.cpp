/*
 * Reads vareko.ini into Settings and writes it back. read() goes key by key with a default for
 * each; a value that is not a number stops the reading with a warning, keeping the values read
 * before it. write() rebuilds the program's six sections from Settings, keeping other sections of
 * the file, and after saving lists every value whose stored form differs from the given one. Both
 * then select the current printer: the configured one when installed, otherwise the system
 * default. webStartPage checks a start page the user typed.
 */
#include "SettingsFile.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <functional>
#include <stdexcept>

#include "kit/sys/IniFile.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"
#include "kit/text/TextHelpers.h"
#include "kit/ui/MessageService.h"

namespace core {

using kit::sys::IniFile;

bool Settings::printsPageByPage() const {
  // Any value other than "NEM" in any letter case means page by page, the empty string included;
  // the default read value "Nem" means one job.
  return printPerPage.compare(QLatin1String("NEM"), Qt::CaseInsensitive) != 0;
}

namespace {

struct NotANumber : std::runtime_error {
  NotANumber() : std::runtime_error("not a number") {}
};

// An integer in the settings' form: "$" then hexadecimal digits, or a decimal number.
int toInteger(const QString& text) {
  bool ok = false;
  int result = 0;
  // "$0077D0FB" gives digits "0077D0FB" read as hex, which is 7852283; "0x10" gives 16; "50" is
  // read as decimal 50.
  if (text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const QString digits = text.mid(text.startsWith(QLatin1Char('$')) ? 1 : 2);
    result = int(digits.toUInt(&ok, 16));
  } else {
    result = text.toInt(&ok, 10);
  }
  // An empty text or any stray character leaves ok false, and the whole reading stops at this key.
  if (!ok) throw NotANumber();
  return result;
}

QString boolText(bool value) {
  // Booleans are written as "-1" or "0"; reading treats anything but "0" as true, so "1" read back
  // is written as "-1".
  return value ? QStringLiteral("-1") : QStringLiteral("0");
}

// The reading, key by key in the file's order; throws NotANumber at the first bad number.
void readAll(const IniFile& ini, Settings& s) {
  const auto text = [&](const char* section, const char* key, const char* fallback) {
    return ini.value(QLatin1String(section), QLatin1String(key), QLatin1String(fallback));
  };
  const auto integer = [&](const char* section, const char* key, const char* fallback) {
    return toInteger(text(section, key, fallback));
  };
  const auto boolean = [&](const char* section, const char* key) {
    return text(section, key, "0") != QLatin1String("0");
  };
  const auto network = [&](const char* key, int maxLength) {
    // Network values are cut to a fixed length, such as 4 characters for the port, so a longer
    // value in the file is shortened on reading.
    return kit::text::leftCharacters(text("Network", key, ""), maxLength);
  };

  s.colorForm = integer("Colors", "Form", "$0077D0FB");
  s.colorPanel = integer("Colors", "Panel", "$008FD9FC");
  s.colorGrid = integer("Colors", "Grid", "$00E0F3F3");
  s.colorGridTitle = integer("Colors", "GridTitle", "$00B5E4F2");
  s.colorDBNav = integer("Colors", "DBNav", "$0005A2F5");
  s.picture = text("Option", "Picture", "0");
  // A file value of "0" is kept as 0; rowsPerPage() then gives 50.
  s.limitNum = integer("Option", "LimitNum", "50");
  s.limit = boolean("Option", "Limit");
  s.webJogszabaly = text("Option", "WebJogszabaly", kDefaultWebJogszabaly);
  s.adoszam = boolean("Switch", "Adoszam");
  s.mh = boolean("Switch", "MH");
  s.felmerolap = boolean("Switch", "Felmerolap");
  s.orvos = boolean("Switch", "Orvos");
  s.logo = boolean("Switch", "Logo");
  s.geporvos = boolean("Switch", "Geporvos");
  s.printer = text("Print", "Printer", "");
  s.printPerPage = text("Print", "PrintPerPage", "Nem");
  s.lastUser = text("Login", "LastUser", "");
  s.host = network("Host", 30);
  s.port = network("Port", 4);
  s.protocol = network("Protocol", 30);
  s.database = network("DataBase", 50);
  s.user = network("User", 30);
  s.password = network("Password", 30);
}

// The settings a person can read in the message about values the file cannot hold, by key.
QString captionOf(const char* key) {
  static const QHash<QString, QString> captions = {
      {QStringLiteral("Host"), QStringLiteral("szerver")},
      {QStringLiteral("Port"), QStringLiteral("port")},
      {QStringLiteral("Protocol"), QStringLiteral("protokoll")},
      {QStringLiteral("DataBase"), QStringLiteral("adatbázis")},
      {QStringLiteral("User"), QStringLiteral("adatbázis-felhasználó")},
      {QStringLiteral("Password"), QStringLiteral("jelszó")},
      {QStringLiteral("LastUser"), QStringLiteral("utolsó felhasználó")},
      {QStringLiteral("Picture"), QStringLiteral("háttérkép")},
      {QStringLiteral("WebJogszabaly"), QStringLiteral("jogszabályok kezdőlapja")},
      {QStringLiteral("Printer"), QStringLiteral("nyomtató")},
      {QStringLiteral("PrintPerPage"), QStringLiteral("oldalankénti nyomtatás")}};
  // A key with no caption is shown by its own name.
  return captions.value(QLatin1String(key), QLatin1String(key));
}

// Tells which values the file holds otherwise than they were given (characters outside
// windows-1250 as "?", line breaks as blanks), and how they were written, so that nothing
// changes unnoticed. A password is named but not shown.
void warnAboutChangedValues(const QStringList& lines) {
  // When every value was stored unchanged, no message appears.
  if (lines.isEmpty()) return;
  kit::ui::warn(QStringLiteral("A beállítások fájlja (vareko.ini, windows-1250 kódlap, egy érték egy sorban) "
                               "az alábbi beállításokat nem tudja változatlanul tárolni, ezért így kerültek "
                               "a fájlba:\n") +
                lines.join(QLatin1Char('\n')));
}

}  // namespace

QString SettingsFile::path() {
  return kit::sys::programFile(QStringLiteral("vareko.ini"));
}

bool SettingsFile::read(Settings& settings, const QString& filePath) {
  const std::optional<IniFile> ini = IniFile::load(filePath);
  // A file that cannot be loaded leaves settings untouched and selects no printer.
  if (!ini) return false;
  bool complete = true;
  try {
    readAll(*ini, settings);
  } catch (const NotANumber&) {
    complete = false;
    kit::ui::warn(QStringLiteral("Hiányzó VAREKO.INI fájl, a betöltés megszakadt!"));
  }
  // The printer is selected even when the reading stopped at a bad number, using whatever printer
  // value was set by then.
  selectPrinter(settings);
  return complete;
}

bool SettingsFile::write(const Settings& s, const QString& loggedInUser, const QString& filePath) {
  // The existing file is loaded so sections outside these six survive; these six are removed so
  // keys no longer written do not linger.
  IniFile ini = IniFile::load(filePath).value_or(IniFile());
  for (const char* section : {"Colors", "Print", "Option", "Switch", "Network", "Login"})
    ini.removeSection(QLatin1String(section));

  QStringList changed;
  const auto put = [&](const char* section, const char* key, const QString& value) {
    ini.setValue(QLatin1String(section), QLatin1String(key), value);
    const QString saved = IniFile::savedForm(value);
    // Only values the file cannot hold as given are reported, such as a character outside
    // windows-1250 that becomes "?".
    if (saved == value) return;
    const bool secret = qstrcmp(key, "Password") == 0;
    // For the password only its caption is listed, never the stored text.
    changed << captionOf(key) + (secret ? QString() : QStringLiteral(": „%1”").arg(saved));
  };
  put("Colors", "Form", QString::number(s.colorForm));
  put("Colors", "Panel", QString::number(s.colorPanel));
  put("Colors", "Grid", QString::number(s.colorGrid));
  put("Colors", "GridTitle", QString::number(s.colorGridTitle));
  put("Colors", "DBNav", QString::number(s.colorDBNav));
  put("Network", "Host", s.host);
  put("Network", "Port", s.port);
  put("Network", "Protocol", s.protocol);
  put("Network", "DataBase", s.database);
  put("Network", "User", s.user);
  put("Network", "Password", s.password);
  // The user logged in now takes precedence over the last user read from the file.
  put("Login", "LastUser", loggedInUser.isEmpty() ? s.lastUser : loggedInUser);
  put("Option", "Picture", s.picture);
  put("Option", "Limit", boolText(s.limit));
  put("Option", "LimitNum", QString::number(s.limitNum));
  put("Option", "WebJogszabaly", s.webJogszabaly);
  put("Switch", "Adoszam", boolText(s.adoszam));
  put("Switch", "MH", boolText(s.mh));
  put("Switch", "Felmerolap", boolText(s.felmerolap));
  put("Switch", "Orvos", boolText(s.orvos));
  put("Switch", "Logo", boolText(s.logo));
  put("Switch", "Geporvos", boolText(s.geporvos));
  put("Print", "Printer", s.printer);
  put("Print", "PrintPerPage", s.printPerPage);

  const bool written = ini.save(filePath);
  // The message about changed values appears only when the file was actually saved.
  if (written) warnAboutChangedValues(changed);
  selectPrinter(s);
  return written;
}

void SettingsFile::selectPrinter(const Settings& settings) {
  using kit::sys::Printers;
  const QStringList installed = Printers::installed();
  // The configured name must match an installed printer exactly, letter case included.
  if (!settings.printer.isEmpty() && installed.contains(settings.printer)) {
    Printers::setCurrent(settings.printer);
    return;
  }
  const QString fallback = Printers::systemDefault();
  // With no system default either, the user is warned and the current printer stays as it was.
  if (fallback.isEmpty()) {
    kit::ui::warn(QStringLiteral("Nem lehet a nyomtatót beállítani!"));
    return;
  }
  Printers::setCurrent(fallback);
}

std::optional<QString> webStartPage(const QString& typed) {
  const QString text = typed.trimmed();
  // Blank input means the default start page.
  if (text.isEmpty()) return QString::fromLatin1(kDefaultWebJogszabaly);
  // Text with whitespace inside is refused outright.
  if (text.contains(QRegularExpression(QStringLiteral("\\s")))) return std::nullopt;
  const QUrl url = QUrl::fromUserInput(text);
  const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
  // fromUserInput adds a scheme to bare text, so "njt.hu" passes as http with host "njt.hu";
  // "localhost" fails for lacking a dot, and an ftp address fails the scheme test.
  if (!url.isValid() || !web || url.host().isEmpty() || !url.host().contains(QLatin1Char('.')))
    return std::nullopt;
  // The trimmed text is returned as typed, not the completed URL, so "njt.hu" stays "njt.hu".
  return text;
}

}  // namespace core
