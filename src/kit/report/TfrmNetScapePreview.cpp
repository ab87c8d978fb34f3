/*
 * A print preview dialog over a PreparedDocument: the constructor builds a button bar and a scroll
 * area holding a private PageView, and every change of page or zoom goes through refresh(), which
 * updates the title, page label, button states and the view's size. PageView reads the page list,
 * current page and zoom back from the dialog on each fit() and paint, so the dialog holds the only
 * state. Printing and PDF saving hand document_ to printDocument and writePdf, with the
 * page-by-page setting, the print range dialog and the PDF name dialog supplied as replaceable
 * callbacks. The free functions open the dialog modally or not, install it as the preview service,
 * and retry a failed document build once.
 */
#include "TfrmNetScapePreview.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "kit/ui/MessageService.h"
#include "kit/widgets/ValueLabel.h"

namespace kit::report {
namespace {

// Draws the current page of the preview at its zoom.
class PageView : public QWidget {
 public:
  explicit PageView(TfrmNetScapePreview& preview) : preview_(preview) {}
  // Screen pixels per millimetre at the current zoom; with 96 dpi at 100 per cent that is 96 /
  // 25.4 ≈ 3.78, at 50 per cent about 1.89.
  double dotsPerMm() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96;
    return dpi / 25.4 * preview_.zoom() / 100.0;
  }
  // Sizes the widget to the current page so the scroll area can scroll it; an A4 portrait page at
  // 3.78 dots per mm gives int(793.7) + 1 = 794 by int(1122.5) + 1 = 1123 pixels, the added pixel
  // covering what the truncation drops.
  void fit() {
    const auto& pages = preview_.document().pages;
    // With no pages the widget keeps its previous size and only the white background is painted.
    if (pages.empty()) return;
    const QSizeF mm = pages[preview_.currentPage()].size;
    setFixedSize(int(mm.width() * dotsPerMm()) + 1, int(mm.height() * dotsPerMm()) + 1);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The whole widget is filled white first, so the page and the one-pixel margin from fit() show
    // as paper.
    painter.fillRect(rect(), Qt::white);
    const auto& pages = preview_.document().pages;
    if (!pages.empty()) paintPage(painter, pages[preview_.currentPage()], dotsPerMm());
  }

 private:
  TfrmNetScapePreview& preview_;
};

}  // namespace

TfrmNetScapePreview::TfrmNetScapePreview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmNetScapePreview"));
  setWindowTitle(QStringLiteral("Nyomtatási kép"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  resize(1000, 760);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  // Each button is parented to the dialog and added to the bar in call order, which fixes their
  // order on screen; autoDefault is turned off so none of them becomes the dialog's default button
  // for Enter.
  const auto button = [this, bar](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    bar->addWidget(b);
    return b;
  };
  ButtonFirst = button(QStringLiteral("Első oldalra ugrás"), "ButtonFirst");
  ButtonPrior = button(QStringLiteral("Elöző oldal"), "ButtonPrior");
  LabelPage = new kit::ui::ValueLabel(this);
  LabelPage->setObjectName(QStringLiteral("LabelPage"));
  LabelPage->setAccessibleName(QStringLiteral("Oldal"));
  bar->addWidget(LabelPage);
  ButtonNext = button(QStringLiteral("Következő oldal"), "ButtonNext");
  ButtonLast = button(QStringLiteral("Utolsó oldalra ugrás"), "ButtonLast");
  bar->addSpacing(12);
  ButtonZoomOut = button(QStringLiteral("Kicsinyítés"), "ButtonZoomOut");
  LabelZoom = new kit::ui::ValueLabel(this);
  LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
  LabelZoom->setAccessibleName(QStringLiteral("Nagyítás mértéke"));
  bar->addWidget(LabelZoom);
  ButtonZoomIn = button(QStringLiteral("Nagyítás"), "ButtonZoomIn");
  bar->addStretch(1);
  ButtonPrint = button(QStringLiteral("Nyomtatás"), "ButtonPrint");
  ButtonPdf = button(QStringLiteral("PDF-be nyomtatás"), "ButtonPdf");
  ButtonClose = button(QStringLiteral("Kilépés a nyomtatási képből"), "ButtonClose");
  layout->addLayout(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView(*this);
  scroll_->setWidget(view_);
  layout->addWidget(scroll_, 1);

  connect(ButtonFirst, &QPushButton::clicked, this, [this] { showPage(0); });
  connect(ButtonPrior, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(ButtonNext, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
  // pageCount() - 1 is -1 for an empty document, which showPage rejects.
  connect(ButtonLast, &QPushButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
  connect(ButtonZoomIn, &QPushButton::clicked, this, [this] { zoomIn(); });
  connect(ButtonZoomOut, &QPushButton::clicked, this, [this] { zoomOut(); });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { printNow(); });
  // A set askPdfName takes the place of the file dialog; an empty name from either reaches
  // saveAsPdf, which warns about it.
  connect(ButtonPdf, &QPushButton::clicked, this, [this] {
    const QString name = askPdfName ? askPdfName()
                                    : QFileDialog::getSaveFileName(this, QStringLiteral("PDF-be nyomtatás"),
                                                                   {}, QStringLiteral("Pdf (*.pdf)"));
    saveAsPdf(name);
  });
  connect(ButtonClose, &QPushButton::clicked, this, [this] {
    // The pages are dropped before accept(), so their memory goes even while the dialog object
    // lives on.
    document_ = {};  // releases the prepared pages
    accept();
  });
  // The default range dialog limits the choice to pages 1..pageCount. A fromPage() of 0 means no
  // range was chosen, giving all pages; a chosen range of 2 to 3 becomes the zero-based
  // PageRange{1, 2}. A cancelled dialog gives std::nullopt.
  askPrintRange = [this](const PreparedDocument& doc) -> std::optional<PageRange> {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, doc.pageCount());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (printer.fromPage() == 0) return PageRange{0, doc.pageCount() - 1};
    return PageRange{printer.fromPage() - 1, printer.toPage() - 1};
  };
  // Sets the labels and button states for the still empty document.
  refresh();
}

// Every new document starts from its first page; the zoom is kept from before.
void TfrmNetScapePreview::setDocument(PreparedDocument document, bool composite) {
  document_ = std::move(document);
  composite_ = composite;
  page_ = 0;
  refresh();
}

void TfrmNetScapePreview::showPage(int page) {
  // Out-of-range requests, such as Prior on the first page or PageDown on the last, are ignored
  // with no refresh.
  if (page < 0 || page >= document_.pageCount()) return;
  page_ = page;
  refresh();
}

void TfrmNetScapePreview::zoomIn() {
  // Steps of 10 held within 10 to 200 per cent: from 195 the next step gives 200, and from 200 it
  // stays 200.
  zoom_ = std::min(200, zoom_ + 10);
  refresh();
}

void TfrmNetScapePreview::zoomOut() {
  zoom_ = std::max(10, zoom_ - 10);
  refresh();
}

void TfrmNetScapePreview::refresh() {
  // Each state change ends here: the title, label and buttons are derived from page_, zoom_ and
  // the page count, and fit() resizes and repaints the view.
  const int count = document_.pageCount();
  const QString pageText =
      page_ == 0 ? QStringLiteral(" - 1 oldal : ")
                 : QStringLiteral(" - ") + QString::number(page_ + 1) + QStringLiteral(" oldal : ");
  setWindowTitle(QStringLiteral("Nyomtatási kép ") + document_.title + pageText +
                 QStringLiteral(" Befejezve"));
  // An empty document shows "0/0" rather than "1/0".
  LabelPage->setText(QString::number(count == 0 ? 0 : page_ + 1) + QLatin1Char('/') + QString::number(count));
  // First/Prior are off on the first page and Next/Last on the last; with no pages all four are
  // off.
  ButtonPrior->setEnabled(page_ > 0);
  ButtonNext->setEnabled(page_ + 1 < count);
  ButtonFirst->setEnabled(page_ > 0);
  ButtonLast->setEnabled(page_ + 1 < count);
  LabelZoom->setText(QString::number(zoom_) + QLatin1Char('%'));
  static_cast<PageView*>(view_)->fit();
}

bool TfrmNetScapePreview::printNow() {
  // The wait cursor is set before printing starts and restored before any warning, so the message
  // box is not shown with it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Without a printsPageByPage callback the document prints as a single job.
  const bool pageByPage = printsPageByPage ? printsPageByPage() : false;
  const bool printed = printDocument(document_, composite_, pageByPage, askPrintRange);
  QApplication::restoreOverrideCursor();
  if (!printed) kit::ui::warn(QStringLiteral("Hiba a nyomtatás során!"));
  return printed;
}

bool TfrmNetScapePreview::saveAsPdf(const QString& name) {
  // A name of only spaces counts as empty.
  if (name.trimmed().isEmpty()) {
    kit::ui::warn(QStringLiteral("Nincsen megadva a mentés neve!"));
    return false;
  }
  // ".pdf" once: a name typed with the extension keeps it as it is.
  const QString path =
      name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".pdf");
  if (!writePdf(document_, path)) {
    kit::ui::warn(QStringLiteral("Hiba a nyomtatás során!"));
    return false;
  }
  // Success is reported through the same warn() call as the errors.
  kit::ui::warn(QStringLiteral("PDF állomány mentése befejezve!"));
  return true;
}

void TfrmNetScapePreview::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown: showPage(page_ + 1); return;
    case Qt::Key_PageUp: showPage(page_ - 1); return;
    // Escape goes through the Close button so the pages are released as on a click, instead of
    // QDialog's default reject.
    case Qt::Key_Escape: ButtonClose->click(); return;
    default: QDialog::keyPressEvent(event);
  }
}

void warnIncompleteData() {
  kit::ui::warn(
      QStringLiteral("A program nem tudta befejezni az adatok feldolgozását!\nA nyomtatási listából "
                     "hiányozni fognak adatok!"));
}

// The dialog deletes itself when closed (WA_DeleteOnClose). In Modal mode exec() blocks until
// then, and the pointer is not handed back because the window is gone; in NonModal mode the caller
// receives a pointer that stays valid only until the user closes it.
TfrmNetScapePreview* showPreviewWindow(PreparedDocument document, bool composite, PreviewMode mode) {
  auto* preview = new TfrmNetScapePreview(QApplication::activeWindow());
  preview->setAttribute(Qt::WA_DeleteOnClose);
  preview->setDocument(std::move(document), composite);
  if (mode == PreviewMode::Modal) {
    preview->exec();
    return nullptr;  // closed and gone
  }
  preview->setModal(false);
  preview->show();
  return preview;
}

void usePreviewWindow() {
  class PreviewWindow : public PreviewService {
   public:
    void show(PreparedDocument document, bool composite) override {
      showPreviewWindow(std::move(document), composite, PreviewMode::Modal);
    }
  };
  // A function-local static, so the service pointer given to setPreviewService stays valid for the
  // rest of the program, and repeated calls install the same object.
  static PreviewWindow window;
  setPreviewService(&window);
}

bool produceAndPreview(const std::function<PreparedDocument()>& build, bool composite,
                       const std::function<void(PreparedDocument, bool)>& show) {
  // Two attempts at most. A NoPreviewService is rethrown at once without a retry; any other
  // std::exception from build or show starts the second attempt, and after two such failures the
  // user is warned and false is returned.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      PreparedDocument document = build();
      if (show)
        show(std::move(document), composite);
      else
        showPreview(std::move(document), composite);
      // Lets pending events run, such as the closing of a modal preview, before returning.
      QCoreApplication::processEvents();
      return true;
    } catch (const NoPreviewService&) {
      throw;
    } catch (const std::exception&) {
      // tried once more, then told
    }
  }
  kit::ui::warn(QStringLiteral("Hiba a nyomtatás során! Próbálja újra"));
  return false;
}

}  // namespace kit::report
