/*
 * A single-pass RTF reader that walks the bytes once, keeping the character and paragraph
 * formatting in a State that is pushed on each '{' and restored on each '}'. Control words either
 * change that State, switch the group's destination (text, skipped, font table or colour table) or
 * emit characters; text is gathered in buffer_ and written as one run with the current format
 * whenever formatting or structure changes, so flush() must precede every such change. Table cells
 * are built lazily: \cell and \row only set pending flags, and the next character creates or moves
 * to the right row or cell.
 */
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <vector>

#include "Rtf.h"
#include "kit/text/Cp1250.h"

namespace kit::richtext {
namespace {

// run() fails when a '{' arrives with 512 groups already open.
constexpr int kMaxDepth = 512;  // deeper nesting is not a document

enum class Destination { Text, Skip, FontTable, ColorTable };

struct State {
  Destination destination = Destination::Text;
  bool bold = false, italic = false, underline = false;
  int halfPoints = 24;
  int font = -1;
  int color = 0;
  int ucSkip = 1;
  Qt::Alignment alignment = Qt::AlignLeft;
  double leftIndent = 0, rightIndent = 0, firstIndent = 0;  // points
};

struct FontEntry {
  QString name;
  int charset = 0;
};

// Holds references to the input bytes and the target document, so both must outlive the Reader;
// pos_ is the only reading position.
class Reader {
 public:
  Reader(const QByteArray& data, QTextDocument& doc) : data_(data), doc_(doc), cursor_(&doc) {}

  bool run(QString* error) {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    // Leading whitespace is allowed before "{\rtf"; anything else fails with the document already
    // cleared.
    if (!data_.trimmed().startsWith("{\\rtf")) return fail(error, QStringLiteral("nem RTF formátumú"));
    while (pos_ < data_.size()) {
      const char c = data_[pos_];
      if (c == '{') {
        ++pos_;
        if (stack_.size() >= kMaxDepth)
          return fail(error, QStringLiteral("túl mélyen egymásba ágyazott csoportok"));
        // Buffered text is written with the outer group's format before the inner group can change
        // it.
        flush();
        stack_.push_back(state_);
        groupStart_ = true;
        continue;
      }
      if (c == '}') {
        ++pos_;
        // The closing group's text is written while its state still applies, before the saved
        // state comes back.
        flush();
        endDestination();
        // A closing brace with no group left open ends reading; the brace closing the outermost
        // group pops it like any other, and later bytes are read on with the restored state.
        if (stack_.empty()) break;  // the document's closing brace
        state_ = stack_.back();
        stack_.pop_back();
        groupStart_ = false;
        continue;
      }
      if (c == '\\') {
        controlSequence();
        groupStart_ = false;
        continue;
      }
      ++pos_;
      groupStart_ = false;
      // Raw line breaks in the source are not text; paragraphs come only from \par or a backslash
      // before the line break.
      if (c == '\r' || c == '\n') continue;
      if (pendingSkip_ > 0) {
        --pendingSkip_;
        continue;
      }
      addByte(c);
    }
    flush();
    // Unbalanced braces fail, but fail() flushes, so the document keeps what was read.
    if (!stack_.empty()) return fail(error, QStringLiteral("csonka (hiányzó záró kapcsos zárójel)"));
    return true;
  }

 private:
  bool fail(QString* error, const QString& why) {
    flush();
    if (error) *error = why;
    return false;
  }

  // ------------------------------------------------------------ tokens

  void controlSequence() {
    // A backslash at the very end of the data is ignored.
    ++pos_;  // the backslash
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    // A non-letter after the backslash is a one-character control symbol.
    if (!isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\'': {
          const QByteArray hex = data_.mid(pos_, 2);
          pos_ += 2;
          bool ok = false;
          const int byte = hex.toInt(&ok, 16);
          if (!ok) return;
          if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
          }
          addByte(char(byte));
          return;
        }
        case '\\':
        case '{':
        case '}': addByte(c); return;
        case '~': addChar(QChar(0x00A0)); return;
        case '_': addChar(QChar(0x2011)); return;
        case '-': return;  // optional hyphen
        // Marks only the next control word; controlWord clears the flag whichever word it is.
        case '*': ignorableNext_ = true; return;
        case '\r':
        case '\n': paragraph(); return;
        case '\t': addChar(QLatin1Char('\t')); return;
        default: return;
      }
    }
    // A control word is at most 32 letters.
    const qsizetype start = pos_;
    while (pos_ < data_.size() && isalpha(static_cast<unsigned char>(data_[pos_])) && pos_ - start < 32)
      ++pos_;
    const QByteArray word = data_.mid(start, pos_ - start);
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (pos_ < data_.size() && data_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    // Only the first 10 digits build the value, so the long long cannot overflow; "\fs-12" gives
    // negative with param -12.
    while (pos_ < data_.size() && isdigit(static_cast<unsigned char>(data_[pos_]))) {
      if (digits < 10) param = param * 10 + (data_[pos_] - '0');
      ++digits;
      ++pos_;
      hasParam = true;
    }
    if (negative) param = -param;
    // One space after the word is its delimiter, not text.
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;  // the delimiter
    const int p = int(std::clamp<long long>(param, -1000000, 1000000));
    controlWord(word, hasParam, p);
  }

  void controlWord(const QByteArray& w, bool hasParam, int p) {
    const bool ignorable = ignorableNext_;
    ignorableNext_ = false;
    // "\b" and "\b1" switch on, "\b0" switches off.
    const bool on = !hasParam || p != 0;
    // Destinations.
    if (w == "fonttbl") return setDestination(Destination::FontTable);
    if (w == "colortbl") return setDestination(Destination::ColorTable);
    static const QByteArrayList skipped{
        "stylesheet",   "info",      "pict",     "object",    "header",
        "footer",       "headerl",   "headerr",  "headerf",   "footerl",
        "footerr",      "footerf",   "fldinst",  "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
        "rsidtbl",      "generator", "pgdsctbl", "footnote",  "annotation",
        "bkmkstart",    "bkmkend"};
    // These destinations, and unknown \* ones below, hide everything up to the end of their group,
    // because the saved state comes back at '}'.
    if (skipped.contains(w)) return setDestination(Destination::Skip);
    if (w == "bin") {
      flush();
      // A negative count skips nothing, and the skip stops at the end of the data.
      pos_ = std::min<qsizetype>(data_.size(), pos_ + std::max(0, p));  // binary data skipped
      return;
    }
    // In the font table "\fN" starts entry N (replacing an earlier one with the same number), and
    // "\fcharsetN" applies to the entry last started.
    if (state_.destination == Destination::FontTable) {
      if (w == "f") {
        currentFont_ = p;
        fonts_[p] = FontEntry{};
      } else if (w == "fcharset" && currentFont_ >= 0) {
        fonts_[currentFont_].charset = p;
      }
      return;
    }
    // Components collect into color_ until addByte sees the ';' closing the entry.
    if (state_.destination == Destination::ColorTable) {
      if (w == "red") color_.setRed(std::clamp(p, 0, 255));
      if (w == "green") color_.setGreen(std::clamp(p, 0, 255));
      if (w == "blue") color_.setBlue(std::clamp(p, 0, 255));
      return;
    }
    if (ignorable && state_.destination == Destination::Text && !knownInText(w))
      return setDestination(Destination::Skip);
    if (state_.destination == Destination::Skip) return;

    if (w == "par") return paragraph();
    if (w == "line") return addChar(QChar::LineSeparator);
    if (w == "tab") return addChar(QLatin1Char('\t'));
    if (w == "trowd") {
      cellBoundaries_ = 0;
      return;
    }
    if (w == "cellx") {
      ++cellBoundaries_;
      return;
    }
    if (w == "intbl") {
      inTable_ = true;
      return;
    }
    if (w == "cell") return endCell();
    if (w == "row") return endRow();
    if (w == "page") return pageBreak();
    if (w == "u") {
      addChar(QChar(char16_t(p < 0 ? p + 65536 : p)));
      pendingSkip_ = state_.ucSkip;
      return;
    }
    if (w == "uc") {
      state_.ucSkip = std::clamp(p, 0, 10);
      return;
    }
    if (w == "ansicpg") {
      codePage_ = p;
      return;
    }
    if (w == "emdash") return addChar(QChar(0x2014));
    if (w == "endash") return addChar(QChar(0x2013));
    if (w == "bullet") return addChar(QChar(0x2022));
    if (w == "lquote") return addChar(QChar(0x2018));
    if (w == "rquote") return addChar(QChar(0x2019));
    if (w == "ldblquote") return addChar(QChar(0x201C));
    if (w == "rdblquote") return addChar(QChar(0x201D));

    // From here on the words only change formatting, so the text so far keeps the format it was
    // typed in.
    flush();  // formatting changes from here on
    if (w == "b")
      state_.bold = on;
    else if (w == "i")
      state_.italic = on;
    else if (w == "ul")
      state_.underline = on;
    else if (w == "ulnone")
      state_.underline = false;
    else if (w == "fs")
      state_.halfPoints = std::clamp(hasParam ? p : 24, 2, 3276);
    else if (w == "f")
      state_.font = p;
    else if (w == "cf")
      state_.color = p;
    else if (w == "plain") {
      // Resets the character formatting but keeps the font.
      state_.bold = state_.italic = state_.underline = false;
      state_.halfPoints = 24;
      state_.color = 0;
    } else if (w == "pard") {
      // Resets the paragraph, leaves table mode and applies the reset to the current block at
      // once.
      inTable_ = false;
      state_.alignment = Qt::AlignLeft;
      state_.leftIndent = state_.rightIndent = state_.firstIndent = 0;
      applyBlockFormat();
    } else if (w == "ql")
      state_.alignment = Qt::AlignLeft;
    else if (w == "qc")
      state_.alignment = Qt::AlignHCenter;
    else if (w == "qr")
      state_.alignment = Qt::AlignRight;
    else if (w == "qj")
      state_.alignment = Qt::AlignJustify;
    else if (w == "li")
      state_.leftIndent = p / 20.0;
    else if (w == "ri")
      state_.rightIndent = p / 20.0;
    else if (w == "fi")
      state_.firstIndent = p / 20.0;
    // Paragraph words take effect on the current block at once, not only at the next paragraph.
    if (w == "ql" || w == "qc" || w == "qr" || w == "qj" || w == "li" || w == "ri" || w == "fi")
      applyBlockFormat();
  }

  // The words kept in text even when marked with \*.
  static bool knownInText(const QByteArray& w) { return w == "ud" || w == "upr"; }

  // The accumulators start again with each new table, so no entry carries over from an earlier
  // one.
  void setDestination(Destination d) {
    flush();
    state_.destination = d;
    if (d == Destination::ColorTable) color_ = QColor(0, 0, 0);
    if (d == Destination::FontTable) currentFont_ = -1;
  }

  // A group that ends a destination entry (a font of the font table).
  void endDestination() {}

  // ------------------------------------------------------------ text

  int charsetOfFont() const {
    // A font missing from the table counts as charset 0.
    const auto it = fonts_.find(state_.font);
    return it == fonts_.end() ? 0 : it->second.charset;
  }

  // A byte is read as windows-1250 when the document's code page is 1250 or the current font's
  // charset is 238; otherwise its value is taken directly as the character code.
  bool easternEuropean() const { return codePage_ == 1250 || charsetOfFont() == 238; }

  void addByte(char c) {
    switch (state_.destination) {
      case Destination::Skip: return;
      case Destination::FontTable:
        // Font name bytes are added one by one until ';'; bytes before the first \f are dropped.
        if (currentFont_ >= 0) {
          if (c == ';') return;
          fonts_[currentFont_].name += QLatin1Char(c);
        }
        return;
      case Destination::ColorTable:
        // Each ';' closes one entry, so the entry before the first ';' becomes index 0, the one
        // charFormat never applies.
        if (c == ';') {
          colors_.push_back(color_);
          color_ = QColor(0, 0, 0);
        }
        return;
      case Destination::Text: {
        const QByteArray one(1, c);
        addChar(easternEuropean() ? kit::text::fromCp1250(one).front() : QChar(uchar(c)));
      }
    }
  }

  void addChar(QChar c) {
    if (state_.destination != Destination::Text) return;
    // Runs before the character is buffered, so it lands in the right table cell or below the
    // table.
    enterOrLeaveTable();
    buffer_ += c;
  }

  // ------------------------------------------------------------ tables

  // Text in a table paragraph goes into the current cell (the table and its next row are made
  // when the first text of a row arrives); text after the table continues below it.
  void enterOrLeaveTable() {
    if (inTable_) {
      // The first text of a table paragraph creates a one-row table with one column per \cellx of
      // the row definition, and at least one.
      if (!table_) {
        flush();
        table_ = cursor_.insertTable(1, std::max(1, cellBoundaries_));
        row_ = 0;
        cell_ = 0;
        rowPending_ = cellPending_ = false;
        cursor_ = table_->cellAt(0, 0).firstCursorPosition();
      } else if (rowPending_) {
        flush();
        table_->appendRows(1);
        ++row_;
        cell_ = 0;
        rowPending_ = cellPending_ = false;
        cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
      } else if (cellPending_) {
        flush();
        while (cell_ >= table_->columns()) table_->appendColumns(1);  // a row with more cells
        cellPending_ = false;
        cursor_ = table_->cellAt(row_, cell_).firstCursorPosition();
      }
    } else if (table_) {
      flush();
      cursor_ = table_->lastCursorPosition();
      cursor_.movePosition(QTextCursor::NextBlock);
      table_ = nullptr;
    }
  }

  void endCell() {
    if (state_.destination != Destination::Text) return;
    // \cell counts as table text even without \intbl, and may create the table for an empty first
    // cell.
    inTable_ = true;
    enterOrLeaveTable();
    flush();
    ++cell_;
    cellPending_ = true;  // the next cell is entered when its text arrives
  }

  void endRow() {
    // Without a table, a \row does nothing.
    if (state_.destination != Destination::Text || !table_) return;
    flush();
    rowPending_ = true;  // the next row is made when its text arrives
    cellPending_ = false;
  }

  QTextCharFormat charFormat() const {
    QTextCharFormat f;
    f.setFontWeight(state_.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(state_.italic);
    f.setFontUnderline(state_.underline);
    f.setFontPointSize(state_.halfPoints / 2.0);
    const auto font = fonts_.find(state_.font);
    // A font entry with a blank name leaves the family as it is.
    if (font != fonts_.end() && !font->second.name.trimmed().isEmpty())
      f.setFontFamilies({font->second.name.trimmed()});
    // Colour 0 and indexes past the table leave the default colour.
    if (state_.color > 0 && state_.color < int(colors_.size())) f.setForeground(colors_[state_.color]);
    return f;
  }

  void flush() {
    if (buffer_.isEmpty()) return;
    // One insert per run of equally formatted text.
    cursor_.insertText(buffer_, charFormat());
    buffer_.clear();
  }

  void applyBlockFormat() {
    QTextBlockFormat f = cursor_.blockFormat();
    f.setAlignment(state_.alignment);
    f.setLeftMargin(state_.leftIndent);
    f.setRightMargin(state_.rightIndent);
    f.setTextIndent(state_.firstIndent);
    cursor_.setBlockFormat(f);
  }

  void paragraph() {
    if (state_.destination != Destination::Text) return;
    enterOrLeaveTable();
    flush();
    // The format goes on the paragraph being ended and again on the new one, so both carry the
    // current indents and alignment.
    applyBlockFormat();
    cursor_.insertBlock();
    applyBlockFormat();
  }

  void pageBreak() {
    if (state_.destination != Destination::Text) return;
    paragraph();
    // The break is set on the new, empty block, so the following text starts on the next page.
    QTextBlockFormat f = cursor_.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor_.setBlockFormat(f);
  }

  const QByteArray& data_;
  QTextDocument& doc_;
  QTextCursor cursor_;
  QTextTable* table_ = nullptr;
  bool inTable_ = false;
  bool rowPending_ = false;
  bool cellPending_ = false;
  // The \cellx count of the current row definition, reset by \trowd; it decides only a new table's
  // first column count.
  int cellBoundaries_ = 0;
  int row_ = 0, cell_ = 0;
  qsizetype pos_ = 0;
  State state_;
  std::vector<State> stack_;
  std::map<int, FontEntry> fonts_;
  int currentFont_ = -1;
  std::vector<QColor> colors_;
  QColor color_;
  // Only 1250 changes how bytes are read.
  int codePage_ = 1252;
  int pendingSkip_ = 0;
  bool groupStart_ = false;
  bool ignorableNext_ = false;
  QString buffer_;
};

}  // namespace

bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error) {
  return Reader(rtf, document).run(error);
}

bool loadRtfFile(const QString& path, QTextDocument& document, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    // The document is emptied as readRtf would, so callers never see its old content.
    document.clear();
    if (error) *error = QStringLiteral("A(z) %1 állomány nem nyitható meg.").arg(QFileInfo(path).fileName());
    return false;
  }
  QString why;
  if (!readRtf(file.readAll(), document, &why)) {
    if (error)
      *error = QStringLiteral("A(z) %1 állomány nem olvasható: %2.").arg(QFileInfo(path).fileName(), why);
    return false;
  }
  return true;
}

// A document with the report font at the given size and no margin. Blank text gives an empty
// document; text starting with "{\rtf" is turned back into windows-1250 bytes and read as RTF,
// with a read failure ignored so that what was read is kept; anything else is set as plain text.
std::shared_ptr<QTextDocument> storedTextDocument(const QString& stored, double pointSize) {
  auto document = std::make_shared<QTextDocument>();
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(pointSize);
  document->setDefaultFont(font);
  document->setDocumentMargin(0);
  if (stored.trimmed().isEmpty()) return document;
  if (stored.trimmed().startsWith(QLatin1String("{\\rtf")))
    readRtf(kit::text::toCp1250(stored), *document);
  else
    document->setPlainText(stored);
  return document;
}

}  // namespace kit::richtext
