// .xlsx reading: the zip archive through libzip, its XML parts streamed through
// QXmlStreamReader, one sheet's cells held sparsely.
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <optional>

#include "kit/sheet/SheetInternal.h"

namespace kit::sheet::detail {

namespace {

// No part of a workbook is inflated beyond this: a zip bomb stops here with a message instead of
// filling the memory.
constexpr qint64 kMaxPartBytes = 200LL * 1024 * 1024;

// One part of the archive as a device for QXmlStreamReader, so that a part is parsed as it is
// inflated and never held whole. Reading fails past kMaxPartBytes or on damaged data.
class ZipPartDevice : public QIODevice {
 public:
  explicit ZipPartDevice(zip_file_t* file) : file_(file) { open(QIODevice::ReadOnly); }
  ~ZipPartDevice() override { zip_fclose(file_); }
  bool isSequential() const override { return true; }
  bool tooLarge() const { return tooLarge_; }
  bool damaged() const { return damaged_; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (tooLarge_ || damaged_) return -1;
    // One byte more than the limit allows is asked for, so that a part of exactly the limit passes.
    const qint64 want = std::min(maxSize, kMaxPartBytes + 1 - total_);
    const zip_int64_t got = zip_fread(file_, data, zip_uint64_t(want));
    if (got < 0) {
      damaged_ = true;
      return -1;
    }
    total_ += got;
    if (total_ > kMaxPartBytes) {
      tooLarge_ = true;
      return -1;
    }
    return got;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  zip_file_t* file_;
  qint64 total_ = 0;
  bool tooLarge_ = false;
  bool damaged_ = false;
};

// The number format of a cell style: a date (and which kind) or not.
std::optional<DateKind> builtInDateFormat(int id) {
  if (id >= 14 && id <= 17) return DateKind::Date;
  if (id == 22) return DateKind::DateTime;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return DateKind::Time;
  return std::nullopt;
}

// A custom format is a date when it holds y, m, d, h or s outside quoted text, [colours and
// locales], and characters escaped by "\" or taken by "_" and "*". "m" alone means the month.
std::optional<DateKind> customDateFormat(const QString& code) {
  bool date = false, time = false, month = false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    const QChar c = code[i].toLower();
    if (c == u'"') {
      const qsizetype end = code.indexOf(u'"', i + 1);
      if (end < 0) break;
      i = end;
    } else if (c == u'[') {
      const qsizetype end = code.indexOf(u']', i + 1);
      if (end < 0) break;
      // Elapsed hours, minutes and seconds ([h]:mm) are times.
      const QString inner = code.mid(i + 1, end - i - 1).toLower();
      if (!inner.isEmpty() && (inner.count(u'h') + inner.count(u'm') + inner.count(u's')) == inner.size()) {
        time = true;
      }
      i = end;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'y' || c == u'd' || c == u'e') {
      date = date || c != u'e';
    } else if (c == u'h' || c == u's') {
      time = true;
    } else if (c == u'm') {
      month = true;
    } else if (c == u';') {
      // The first section (positive numbers) decides.
      break;
    }
  }
  if (month && !time) date = true;
  if (date && time) return DateKind::DateTime;
  if (date) return DateKind::Date;
  if (time) return DateKind::Time;
  return std::nullopt;
}

// "_x000D_" in cell text stands for a character XML cannot carry (ECMA-376 ST_Xstring).
QString decodeEscapes(QString text) {
  if (!text.contains(QStringLiteral("_x"))) return text;
  static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString out;
  qsizetype from = 0;
  auto it = escape.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    out += QStringView(text).mid(from, match.capturedStart() - from);
    out += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
    from = match.capturedEnd();
  }
  out += QStringView(text).mid(from);
  return out;
}

bool isTrue(QStringView value) {
  return value == u"1" || value == u"true";
}

class XlsxReader : public WorkbookReader {
 public:
  explicit XlsxReader(const QString& path) {
    path_ = path;
    int error = 0;
    zip_.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip_) throw unreadable(path_, QStringLiteral("sérült vagy csonka tömörített állomány"));
    readWorkbook();
    readSharedStrings();
    readStyles();
    selectSheet(0);
  }

  QStringList sheetNames() const override { return names_; }

  void selectSheet(int index) override {
    if (index < 0 || index >= names_.size()) throw noSuchSheet(path_, index);
    cells_.clear();
    readSheet(parts_[index], names_[index]);
  }

  int rowCount() const override { return cells_.rowCount(); }
  int columnCount() const override { return cells_.columnCount(); }
  QVariant cell(int row, int column) const override { return cells_.value(row, column); }

 private:
  using Handler = std::function<void(QXmlStreamReader&)>;

  bool hasPart(const QString& name) const {
    return !name.isEmpty() && zip_name_locate(zip_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
  }

  SheetError tooLarge(const QString& part) const {
    return unreadable(path_, QStringLiteral("a(z) %1 része kibontva nagyobb %2 MB-nál")
                                 .arg(part)
                                 .arg(kMaxPartBytes / (1024 * 1024)));
  }

  // Streams the part through `handler`, which reads the XML to its end; every failure becomes a
  // SheetError naming the file and the part.
  void parsePart(const QString& name, const Handler& handler) {
    const zip_int64_t index = zip_name_locate(zip_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) throw unreadable(path_, QStringLiteral("hiányzik a(z) %1 része").arg(name));
    // A part that says it is too large is refused before inflating; one that lies about its size
    // is stopped by the device.
    zip_stat_t stat;
    if (zip_stat_index(zip_.get(), zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > zip_uint64_t(kMaxPartBytes)) {
      throw tooLarge(name);
    }
    zip_file_t* file = zip_fopen_index(zip_.get(), zip_uint64_t(index), 0);
    if (!file) throw unreadable(path_, QStringLiteral("a(z) %1 része nem bontható ki").arg(name));
    ZipPartDevice device(file);
    QXmlStreamReader xml(&device);
    handler(xml);
    if (device.tooLarge()) throw tooLarge(name);
    if (device.damaged()) throw unreadable(path_, QStringLiteral("a(z) %1 része sérült").arg(name));
    if (xml.hasError()) {
      throw unreadable(path_,
                       QStringLiteral("hibás XML a(z) %1 részben (%2. sor)").arg(name).arg(xml.lineNumber()));
    }
  }

  // The relationships of a part: id -> target as a part name, and the targets by type.
  struct Relationship {
    QString id, type, target;
  };
  // `partName` empty for the archive's own relationships (_rels/.rels).
  std::vector<Relationship> readRelationships(const QString& partName) {
    const QString folder = partName.isEmpty() ? QString() : QFileInfo(partName).path();
    const QString prefix = folder.isEmpty() || folder == u"." ? QString() : folder + u'/';
    const QString relsName =
        prefix + QStringLiteral("_rels/") + QFileInfo(partName).fileName() + QStringLiteral(".rels");
    std::vector<Relationship> result;
    if (!hasPart(relsName)) return result;
    parsePart(relsName, [&](QXmlStreamReader& xml) {
      while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship") continue;
        const auto attributes = xml.attributes();
        if (attributes.value(QLatin1String("TargetMode")) == u"External") continue;
        const QString target = attributes.value(QLatin1String("Target")).toString();
        QString name = QDir::cleanPath(target.startsWith(u'/') ? target : u'/' + prefix + target).mid(1);
        result.push_back({attributes.value(QLatin1String("Id")).toString(),
                          attributes.value(QLatin1String("Type")).toString(), name});
      }
    });
    return result;
  }

  void readWorkbook() {
    QString workbookPart;
    for (const auto& rel : readRelationships(QString())) {
      if (rel.type.endsWith(QStringLiteral("/officeDocument"))) workbookPart = rel.target;
    }
    if (!hasPart(workbookPart)) workbookPart = QStringLiteral("xl/workbook.xml");
    if (!hasPart(workbookPart))
      throw unreadable(path_, QStringLiteral("nincs benne munkafüzet (xl/workbook.xml)"));

    QStringList ids;
    parsePart(workbookPart, [&](QXmlStreamReader& xml) {
      while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
          date1904_ = isTrue(attributes.value(QLatin1String("date1904")));
        } else if (xml.name() == u"sheet") {
          QString id;
          for (const auto& attribute : attributes) {
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
              id = attribute.value().toString();
          }
          names_ << attributes.value(QLatin1String("name")).toString();
          ids << id;
        }
      }
    });
    const auto rels = readRelationships(workbookPart);
    for (const QString& id : ids) {
      QString target;
      for (const auto& rel : rels) {
        if (rel.id == id) target = rel.target;
      }
      parts_ << target;
    }
    for (const auto& rel : rels) {
      if (rel.type.endsWith(QStringLiteral("/sharedStrings"))) sharedStringsPart_ = rel.target;
      if (rel.type.endsWith(QStringLiteral("/styles"))) stylesPart_ = rel.target;
    }
    if (names_.isEmpty()) throw unreadable(path_, QStringLiteral("nincs benne munkalap"));
  }

  // The text of <si> or <is>: its <t>, or the <t> of each rich-text run; phonetic hints (<rPh>)
  // are not part of the text.
  static QString readStringItem(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
      if (xml.name() == u"t") {
        text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
      } else if (xml.name() == u"r") {
        while (xml.readNextStartElement()) {
          if (xml.name() == u"t") {
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
          } else {
            xml.skipCurrentElement();
          }
        }
      } else {
        xml.skipCurrentElement();
      }
    }
    return decodeEscapes(text);
  }

  void readSharedStrings() {
    if (!hasPart(sharedStringsPart_)) return;
    parsePart(sharedStringsPart_, [&](QXmlStreamReader& xml) {
      while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
          sharedStrings_ << readStringItem(xml);
        }
      }
    });
  }

  void readStyles() {
    if (!hasPart(stylesPart_)) return;
    QHash<int, QString> customFormats;
    std::vector<int> formatOfStyle;
    parsePart(stylesPart_, [&](QXmlStreamReader& xml) {
      bool inCellStyles = false;
      while (!xml.atEnd() && !xml.hasError()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") inCellStyles = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
          customFormats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                               attributes.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
          inCellStyles = true;
        } else if (inCellStyles && xml.name() == u"xf") {
          formatOfStyle.push_back(attributes.value(QLatin1String("numFmtId")).toInt());
          xml.skipCurrentElement();
        }
      }
    });
    for (const int format : formatOfStyle) {
      const auto custom = customFormats.constFind(format);
      const auto kind =
          custom != customFormats.constEnd() ? customDateFormat(*custom) : builtInDateFormat(format);
      styleDates_.push_back(kind ? int(*kind) : -1);
    }
  }

  void readSheet(const QString& part, const QString& sheetName) {
    // A sheet whose part is missing (a chart sheet, a dangling reference) has no cells.
    if (!hasPart(part)) return;
    parsePart(part, [&](QXmlStreamReader& xml) {
      int row = -1;
      while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"row") {
          const auto r = xml.attributes().value(QLatin1String("r"));
          bool ok = true;
          row = r.isEmpty() ? row + 1 : r.toInt(&ok) - 1;
          if (!ok || row < 0 || row >= kMaxRows) {
            throw unreadable(path_,
                             QStringLiteral("a(z) %1 munkalap %2. sora a munkalapon kívül esik")
                                 .arg(sheetName, r.isEmpty() ? QString::number(row + 1) : r.toString()));
          }
          readRow(xml, row, sheetName);
        }
      }
    });
    cells_.finish();
  }

  void readRow(QXmlStreamReader& xml, int row, const QString& sheetName) {
    int column = -1;
    while (xml.readNextStartElement()) {
      if (xml.name() != u"c") {
        xml.skipCurrentElement();
        continue;
      }
      const auto attributes = xml.attributes();
      const auto reference = attributes.value(QLatin1String("r"));
      // A cell without its own address follows the one before it.
      int cellRow = row;
      if (reference.isEmpty() || !parseCellName(reference, &cellRow, &column)) ++column;
      if (column >= kMaxColumns) {
        throw unreadable(path_,
                         QStringLiteral("a(z) %1 munkalap %2. sorában a cellák túllépik az utolsó oszlopot")
                             .arg(sheetName)
                             .arg(row + 1));
      }
      const QString type = attributes.value(QLatin1String("t")).toString();
      const int style = attributes.value(QLatin1String("s")).toInt();
      QString raw;
      QVariant inlineText;
      bool hasValue = false;
      while (xml.readNextStartElement()) {
        if (xml.name() == u"v") {
          raw = xml.readElementText(QXmlStreamReader::IncludeChildElements);
          hasValue = true;
        } else if (xml.name() == u"is") {
          inlineText = readStringItem(xml);
        } else {
          xml.skipCurrentElement();
        }
      }
      if (xml.hasError()) return;
      if (type == u"inlineStr") {
        cells_.set(cellRow, column, inlineText);
      } else if (hasValue) {
        cells_.set(cellRow, column, cellValue(type, raw, style, sheetName, cellRow, column));
      }
    }
  }

  QVariant cellValue(const QString& type, const QString& raw, int style, const QString& sheetName, int row,
                     int column) const {
    if (type == u"s") {
      bool ok = false;
      const int index = raw.trimmed().toInt(&ok);
      if (!ok || index < 0 || index >= sharedStrings_.size()) {
        throw unreadable(path_, QStringLiteral("a(z) %1 munkalap %2 cellája nem létező szövegre hivatkozik")
                                    .arg(sheetName, cellName(row, column)));
      }
      return sharedStrings_[index];
    }
    if (type == u"b") return isTrue(QStringView(raw).trimmed());
    if (type == u"str" || type == u"e") return decodeEscapes(raw);
    if (type == u"d") {
      const QDateTime stamp = QDateTime::fromString(raw.trimmed(), Qt::ISODate);
      if (stamp.isValid()) return raw.contains(u'T') ? QVariant(stamp) : QVariant(stamp.date());
      const QDate date = QDate::fromString(raw.trimmed(), Qt::ISODate);
      return date.isValid() ? QVariant(date) : QVariant(raw);
    }
    bool ok = false;
    const double number = raw.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return raw;
    if (style >= 0 && style < int(styleDates_.size()) && styleDates_[style] >= 0) {
      // A day number a spreadsheet cannot show as a date stays a number.
      const QVariant date = serialToDate(number, date1904_, DateKind(styleDates_[style]));
      if (date.isValid()) return date;
    }
    return number;
  }

  struct ZipClose {
    void operator()(zip_t* zip) const { zip_discard(zip); }
  };
  std::unique_ptr<zip_t, ZipClose> zip_;
  QStringList names_;
  QStringList parts_;
  QString sharedStringsPart_;
  QString stylesPart_;
  QStringList sharedStrings_;
  std::vector<int> styleDates_;  // per cell style: a DateKind, or -1 for no date
  bool date1904_ = false;
  SheetCells cells_;
};

}  // namespace

std::unique_ptr<WorkbookReader> openXlsx(const QString& path) {
  return std::make_unique<XlsxReader>(path);
}

}  // namespace kit::sheet::detail
