// .xls reading (BIFF5: Excel 5.0/95, BIFF8: Excel 97-2003) through FreeXL, which gives text in
// UTF-8 whatever code page the file was written in, and dates as ISO text.
#include <freexl.h>

#include <QFile>

#include "kit/sheet/SheetInternal.h"

namespace kit::sheet::detail {

namespace {

QVariant cellValue(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT: return double(value.value.int_value);
    case FREEXL_CELL_DOUBLE: return value.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
      const QString text = value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FREEXL_CELL_DATE: {
      const QDate date =
          QDate::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("yyyy-MM-dd"));
      return date.isValid() ? QVariant(date) : QVariant();
    }
    case FREEXL_CELL_DATETIME: {
      const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(value.value.text_value),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      return stamp.isValid() ? QVariant(stamp) : QVariant();
    }
    case FREEXL_CELL_TIME: {
      const QTime time =
          QTime::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("HH:mm:ss"));
      return time.isValid() ? QVariant(time) : QVariant();
    }
    default: return {};
  }
}

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(const QString& path) {
    path_ = path;
    const void* handle = nullptr;
    const int status = freexl_open(QFile::encodeName(path).constData(), &handle);
    handle_.reset(handle);
    if (status != FREEXL_OK) throw unreadable(path_, reason(status));
    unsigned int info = 0;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
      throw unreadable(path_, QStringLiteral("jelszóval védett"));
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle_.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
      throw unreadable(path_, QStringLiteral("nincs benne munkalap"));
    }
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle_.get(), static_cast<unsigned short>(i), &name) != FREEXL_OK)
        name = nullptr;
      names_ << (name ? QString::fromUtf8(name) : QString());
    }
    selectSheet(0);
  }
  QStringList sheetNames() const override { return names_; }

  void selectSheet(int index) override {
    if (index < 0 || index >= names_.size()) {
      throw SheetError(
          QStringLiteral("A(z) %1 munkafüzetben nincs %2. munkalap.").arg(displayName(path_)).arg(index + 1));
    }
    cells_.clear();
    unsigned int rows = 0;
    unsigned short columns = 0;
    int status = freexl_select_active_worksheet(handle_.get(), static_cast<unsigned short>(index));
    if (status == FREEXL_OK) status = freexl_worksheet_dimensions(handle_.get(), &rows, &columns);
    if (status != FREEXL_OK) throw unreadable(path_, reason(status));
    for (unsigned int row = 0; row < rows && row < unsigned(kMaxRows); ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_.get(), row, column, &value) != FREEXL_OK) continue;
        cells_.set(int(row), int(column), cellValue(value));
      }
    }
    cells_.finish();
  }

  int rowCount() const override { return cells_.rowCount(); }
  int columnCount() const override { return cells_.columnCount(); }
  QVariant cell(int row, int column) const override { return cells_.value(row, column); }

 private:
  static QString reason(int status) {
    switch (status) {
      case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("nincs elég memória a megnyitásához");
      case FREEXL_INVALID_CHARACTER:
      case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("ismeretlen kódlapú szöveget tartalmaz");
      case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("nincs benne Excel-munkafüzet");
      default: return QStringLiteral("sérült vagy csonka .xls állomány");
    }
  }

  // FreeXL's handle is closed even when opening failed.
  struct Close {
    void operator()(const void* handle) const {
      if (handle) freexl_close(handle);
    }
  };
  std::unique_ptr<const void, Close> handle_;
  QStringList names_;
  SheetCells cells_;
};

}  // namespace

std::unique_ptr<WorkbookReader> openXls(const QString& path) {
  return std::make_unique<XlsReader>(path);
}

}  // namespace kit::sheet::detail
