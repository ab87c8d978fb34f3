// .xls reading (BIFF5: Excel 5.0/95, BIFF8: Excel 97-2003) through FreeXL, which gives text in
// UTF-8 whatever code page the file was written in, and dates as ISO text.
//
// FreeXL trusts the lengths and counts a file gives (fuzzing finds reads past its buffers, day
// numbers it counts up one day at a time, grids of a whole sheet allocated for any declared
// size), so it runs in a child process of its own: a hostile file can crash it, stall it or
// exhaust its memory without harming the program. The child sends the sheet names and the
// cells through a pipe; this process checks every record it reads back.
#include <fcntl.h>
#include <freexl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "kit/sheet/SheetInternal.h"

#if defined(__SANITIZE_ADDRESS__)
#define VAREKO_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAREKO_SANITIZED 1
#endif
#endif
#ifdef VAREKO_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace kit::sheet::detail {

namespace {

// What the child may spend on one workbook.
constexpr unsigned kChildSeconds = 30;
#ifndef VAREKO_SANITIZED
constexpr rlim_t kChildMemory = rlim_t(2) * 1024 * 1024 * 1024;
#endif
// The most this process takes from the child: far beyond any real workbook.
constexpr qsizetype kMaxTransfer = qsizetype(1) << 30;

// Records of the pipe: the open status, the sheet names, then per sheet its status and cells.
constexpr char kSheet = 'S', kCell = 'C', kEnd = 'E';

// ---- the child: FreeXL and nothing of Qt --------------------------------------------------

class PipeWriter {
 public:
  explicit PipeWriter(int fd) : fd_(fd) {}
  void u8(unsigned char v) { buffer_.push_back(char(v)); }
  void u32(quint32 v) { buffer_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void u16(quint16 v) { buffer_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void f64(double v) { buffer_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void text(const char* s) {
    const size_t n = s ? std::strlen(s) : 0;
    u32(quint32(n));
    buffer_.append(s ? s : "", n);
    if (buffer_.size() > (1 << 20)) flush();
  }
  void flush() {
    const char* p = buffer_.data();
    size_t left = buffer_.size();
    while (left > 0) {
      const ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(3);
      p += n;
      left -= size_t(n);
    }
    buffer_.clear();
  }

 private:
  int fd_;
  std::string buffer_;
};

[[noreturn]] void readInChild(const char* path, int fd) {
  // The parent's signal handlers (a fuzzer's among them) are not this process's business.
  ::signal(SIGALRM, SIG_DFL);
  ::alarm(kChildSeconds);
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) ::dup2(null, STDERR_FILENO);
#ifdef VAREKO_SANITIZED
  // A sanitizer's report on FreeXL ends the child like any crash, without the fuzzer's
  // crash handling of the parent.
  __sanitizer_set_death_callback(nullptr);
#else
  const rlimit memory{kChildMemory, kChildMemory};
  ::setrlimit(RLIMIT_AS, &memory);
#endif
  PipeWriter out(fd);
  const void* handle = nullptr;
  const int status = freexl_open(path, &handle);
  out.u32(quint32(status));
  if (status == FREEXL_OK) {
    unsigned int password = 0, sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password);
    out.u32(password);
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) sheets = 0;
    sheets = std::min(sheets, 0xFFFFu);
    out.u32(sheets);
    for (unsigned int i = 0; i < sheets; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
        name = nullptr;
      out.text(name);
    }
    for (unsigned int i = 0; i < sheets; ++i) {
      unsigned int rows = 0;
      unsigned short columns = 0;
      int sheetStatus = freexl_select_active_worksheet(handle, static_cast<unsigned short>(i));
      if (sheetStatus == FREEXL_OK) sheetStatus = freexl_worksheet_dimensions(handle, &rows, &columns);
      out.u8(kSheet);
      out.u32(quint32(sheetStatus));
      if (sheetStatus != FREEXL_OK) continue;
      for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
          FreeXL_CellValue value;
          if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK ||
              value.type == FREEXL_CELL_NULL) {
            continue;
          }
          out.u8(kCell);
          out.u32(row);
          out.u16(column);
          out.u8(value.type);
          if (value.type == FREEXL_CELL_INT) {
            out.f64(value.value.int_value);
          } else if (value.type == FREEXL_CELL_DOUBLE) {
            out.f64(value.value.double_value);
          } else {
            out.text(value.value.text_value);
          }
        }
      }
    }
    out.u8(kEnd);
  }
  out.flush();
  _exit(0);
}

// ---- this process: the records read back and checked ---------------------------------------

class PipeReader {
 public:
  explicit PipeReader(const QByteArray& bytes) : bytes_(bytes) {}
  bool atEnd() const { return at_ >= bytes_.size(); }
  template <typename T>
  bool get(T* value) {
    if (bytes_.size() - at_ < qsizetype(sizeof(T))) return false;
    std::memcpy(value, bytes_.constData() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool text(QByteArray* value) {
    quint32 size = 0;
    if (!get(&size) || bytes_.size() - at_ < qsizetype(size)) return false;
    *value = bytes_.mid(at_, size);
    at_ += size;
    return true;
  }
  qsizetype position() const { return at_; }

 private:
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

QVariant cellValue(quint8 type, double number, const QByteArray& text) {
  switch (type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE: return std::isfinite(number) ? QVariant(number) : QVariant();
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return text.isEmpty() ? QVariant() : QVariant(QString::fromUtf8(text));
    case FREEXL_CELL_DATE: {
      const QDate date = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
      return date.isValid() ? QVariant(date) : QVariant();
    }
    case FREEXL_CELL_DATETIME: {
      const QDateTime stamp =
          QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      return stamp.isValid() ? QVariant(stamp) : QVariant();
    }
    case FREEXL_CELL_TIME: {
      const QTime time = QTime::fromString(QString::fromLatin1(text), QStringLiteral("HH:mm:ss"));
      return time.isValid() ? QVariant(time) : QVariant();
    }
    default: return {};
  }
}

QString reason(int status) {
  switch (status) {
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("nincs elég memória a megnyitásához");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return QStringLiteral("ismeretlen kódlapú szöveget tartalmaz");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("nincs benne Excel-munkafüzet");
    default: return QStringLiteral("sérült vagy csonka .xls állomány");
  }
}

class XlsReader : public WorkbookReader {
 public:
  explicit XlsReader(const QString& path) {
    path_ = path;
    const QByteArray bytes = readThroughChild();
    PipeReader in(bytes);
    quint32 status = 0, password = 0, sheets = 0;
    if (!in.get(&status)) throw damaged();
    if (status != FREEXL_OK) throw unreadable(path_, reason(int(status)));
    if (!in.get(&password) || !in.get(&sheets)) throw damaged();
    if (password == FREEXL_BIFF_OBFUSCATED) throw unreadable(path_, QStringLiteral("jelszóval védett"));
    if (sheets == 0) throw unreadable(path_, QStringLiteral("nincs benne munkalap"));
    for (quint32 i = 0; i < sheets; ++i) {
      QByteArray name;
      if (!in.text(&name)) throw damaged();
      names_ << QString::fromUtf8(name);
    }
    // Each sheet's cell records are checked and kept as they came, and turned into cells when
    // the sheet is selected.
    char tag = 0;
    if (!in.get(&tag)) throw damaged();
    for (quint32 i = 0; i < sheets; ++i) {
      quint32 sheetStatus = 0;
      if (tag != kSheet || !in.get(&sheetStatus)) throw damaged();
      const qsizetype start = in.position();
      qsizetype end = start;
      for (;;) {
        end = in.position();
        if (!in.get(&tag)) throw damaged();
        if (tag != kCell) break;
        quint32 row = 0;
        quint16 column = 0;
        quint8 type = 0;
        double number = 0;
        QByteArray text;
        if (!in.get(&row) || !in.get(&column) || !in.get(&type)) throw damaged();
        const bool numeric = type == FREEXL_CELL_INT || type == FREEXL_CELL_DOUBLE;
        if (numeric ? !in.get(&number) : !in.text(&text)) throw damaged();
      }
      sheets_.push_back({int(sheetStatus), bytes.mid(start, end - start)});
    }
    if (tag != kEnd) throw damaged();
    selectSheet(0);
  }

  QStringList sheetNames() const override { return names_; }

  void selectSheet(int index) override {
    if (index < 0 || index >= names_.size()) throw noSuchSheet(path_, index);
    const Sheet& sheet = sheets_[size_t(index)];
    if (sheet.status != FREEXL_OK) throw unreadable(path_, reason(sheet.status));
    cells_.clear();
    PipeReader in(sheet.records);
    char tag = 0;
    while (in.get(&tag)) {
      quint32 row = 0;
      quint16 column = 0;
      quint8 type = 0;
      double number = 0;
      QByteArray text;
      in.get(&row);
      in.get(&column);
      in.get(&type);
      if (type == FREEXL_CELL_INT || type == FREEXL_CELL_DOUBLE) {
        in.get(&number);
      } else {
        in.text(&text);
      }
      if (row < quint32(kMaxRows)) cells_.set(int(row), int(column), cellValue(type, number, text));
    }
    cells_.finish();
  }

  int rowCount() const override { return cells_.rowCount(); }
  int columnCount() const override { return cells_.columnCount(); }
  QVariant cell(int row, int column) const override { return cells_.value(row, column); }

 private:
  struct Sheet {
    int status;
    QByteArray records;  // its cell records, checked
  };

  SheetError damaged() const { return unreadable(path_, reason(-1)); }

  QByteArray readThroughChild() const {
    const QByteArray file = QFile::encodeName(path_);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw unreadable(path_, reason(FREEXL_INSUFFICIENT_MEMORY));
    const pid_t child = ::fork();
    if (child < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      throw unreadable(path_, reason(FREEXL_INSUFFICIENT_MEMORY));
    }
    if (child == 0) {
      ::close(fds[0]);
      readInChild(file.constData(), fds[1]);
    }
    ::close(fds[1]);
    QByteArray bytes;
    bool tooMuch = false;
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (bytes.size() + n > kMaxTransfer) {
        tooMuch = true;
        ::kill(child, SIGKILL);
        break;
      }
      bytes.append(chunk, n);
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (tooMuch) throw unreadable(path_, QStringLiteral("túl sok adatot tartalmaz"));
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
      throw unreadable(path_,
                       QStringLiteral("a beolvasása %1 másodpercnél tovább tartott").arg(kChildSeconds));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw damaged();
    return bytes;
  }

  QStringList names_;
  std::vector<Sheet> sheets_;
  SheetCells cells_;
};

}  // namespace

std::unique_ptr<WorkbookReader> openXls(const QString& path) {
  return std::make_unique<XlsReader>(path);
}

}  // namespace kit::sheet::detail
