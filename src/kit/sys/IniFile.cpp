/*
 * Reads, edits and writes an INI text as a list of sections, each a list of lines that are either
 * key=value pairs or raw text kept as read, so text() gives back comments and unrecognised lines
 * unchanged. Section and key lookups ignore case and take the first match. load() decodes
 * workstation text; save() writes CP1250 through QSaveFile.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>

#include "kit/text/Cp1250.h"
#include "kit/text/TextHelpers.h"

namespace kit::sys {

IniFile IniFile::parse(const QString& text) {
  IniFile ini;
  // The unnamed first section collects the lines before any header; text() writes no header for
  // it.
  ini.sections_.push_back(Section{});
  QString normalised = text;
  // CRLF must become LF before lone CR does, or each CRLF would turn into two line ends and add a
  // blank line.
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = normalised.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i];
    const QString trimmed = line.trimmed();
    // Text ending in a line break splits into a trailing empty element; skipping it stops each
    // load and save from adding a blank line.
    if (i == lines.size() - 1 && trimmed.isEmpty()) break;  // the final line end
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'))) {
      // The name runs to the first ']' and is trimmed: "[ Main ] x" gives "Main", and the text
      // after ']' is dropped.
      ini.sections_.push_back(Section{trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed(), {}});
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // eq > 0 keeps a line starting with '=' raw, and a ';' comment stays a comment even when it
    // holds '='.
    if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
      const QString key = line.left(eq).trimmed();
      if (!key.isEmpty()) {
        ini.sections_.back().lines.push_back(Line{key, line.mid(eq + 1).trimmed(), {}});
        continue;
      }
    }
    ini.sections_.back().lines.push_back(Line{{}, {}, line});
  }
  return ini;
}

std::optional<IniFile> IniFile::load(const QString& path) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return parse(kit::text::decodeWorkstationText(file.readAll()));
}

// The unnamed section never matches, so lines before the first header cannot be looked up by key.
IniFile::Section* IniFile::find(const QString& name) {
  for (Section& s : sections_)
    if (!s.name.isEmpty() && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

const IniFile::Section* IniFile::find(const QString& name) const {
  return const_cast<IniFile*>(this)->find(name);
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
  const Section* s = find(section);
  if (!s) return std::nullopt;
  for (const Line& line : s->lines)
    if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) return line.value;
  return std::nullopt;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
  return value(section, key).value_or(fallback);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
  Section* s = find(section);
  if (!s) {
    // With no sections at all, an unnamed one is added first so the new section does not become
    // the leading, headerless one.
    if (sections_.empty()) sections_.push_back(Section{});
    sections_.push_back(Section{section, {}});
    s = &sections_.back();
  }
  for (Line& line : s->lines)
    if (!line.key.isEmpty() && line.key.compare(key, Qt::CaseInsensitive) == 0) {
      line.value = value;
      return;
    }
  // A new key goes after the section's last key, before any trailing blank lines.
  auto at = s->lines.end();
  // For lines [a=1, "", ""] the new key goes in at index 1, before both blanks.
  while (at != s->lines.begin() && std::prev(at)->key.isEmpty() && std::prev(at)->raw.trimmed().isEmpty())
    --at;
  s->lines.insert(at, Line{key, value, {}});
}

void IniFile::removeSection(const QString& section) {
  // Every section of that name goes, duplicates included.
  std::erase_if(sections_, [&](const Section& s) {
    return !s.name.isEmpty() && s.name.compare(section, Qt::CaseInsensitive) == 0;
  });
}

QStringList IniFile::sectionNames() const {
  QStringList names;
  for (const Section& s : sections_)
    if (!s.name.isEmpty()) names.append(s.name);
  return names;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList names;
  if (const Section* s = find(section))
    for (const Line& line : s->lines)
      if (!line.key.isEmpty()) names.append(line.key);
  return names;
}

QString IniFile::text() const {
  QString out;
  const QLatin1String eol("\r\n");
  for (const Section& s : sections_) {
    if (!s.name.isEmpty()) out += QLatin1Char('[') + s.name + QLatin1Char(']') + eol;
    for (const Line& line : s.lines)
      out += (line.key.isEmpty() ? line.raw
                                 : line.key + QLatin1Char('=') + kit::text::lineBreaksAsBlanks(line.value)) +
             eol;
  }
  return out;
}

QString IniFile::savedForm(const QString& value) {
  // What the value reads back as after save and load: breaks blanked, passed through CP1250 and
  // trimmed as parse trims values.
  return kit::text::fromCp1250(kit::text::toCp1250(kit::text::lineBreaksAsBlanks(value))).trimmed();
}

bool IniFile::save(const QString& path) const {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(kit::text::toCp1250(text()));
  // Nothing replaces the target unless every write succeeded.
  return file.commit();
}

}  // namespace kit::sys
