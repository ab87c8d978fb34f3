/*
 * Tests the TfrmNetScapePreview window and the free functions around it, using a three-page
 * composite document built by threePages. Each test starts with a single fake installed printer,
 * which is also made current, and cleanup puts the real list back. Test doubles replace real
 * output: RecordingJobs takes the print jobs, RecordingMessages takes the user messages, and
 * RecordingPreviews takes the previews. The preview's hook members (printsPageByPage,
 * askPrintRange, askPdfName) are set to lambdas so that no dialog opens. The expected page numbers
 * in each test follow from the document having three pages.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "kit/report/Rows.h"
#include "kit/report/TfrmNetScapePreview.h"
#include "kit/sys/Printers.h"
#include "kit/sys/ProgramFolder.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPreviews.h"

using namespace kit::report;

namespace {

// Records the print jobs instead of printing.
struct RecordingJobs : PrintJobs {
  // One recorded print call: the zero-based page range and the printer name it was sent to.
  struct Job {
    int from, to;
    QString printer;
  };
  QList<Job> jobs;
  // When set, print reports failure and records nothing, so the preview's failure message can be
  // checked.
  bool fail = false;
  // The recorder registers itself as the print sink for its whole lifetime and unregisters on
  // destruction, so the next test never reaches a destroyed object.
  RecordingJobs() { setPrintJobs(this); }
  ~RecordingJobs() override { setPrintJobs(nullptr); }
  bool print(const PreparedDocument&, int from, int to, const QString& printer) override {
    if (fail) return false;
    jobs.append({from, to, printer});
    return true;
  }
};

// A composite document of three one-page reports.
PreparedDocument threePages() {
  // Each report gets one title band of height 8 holding one element, which gives one page per
  // report and pageCount() == 3.
  Document doc;
  doc.title = "Próba";
  for (const char* title : {"Első", "Második", "Harmadik"}) {
    Report r;
    Element e;
    e.text = title;
    e.rect = {0, 0, 50, 6};
    r.title = Band{8, {e}};
    doc.reports.push_back(r);
  }
  return prepare(doc);
}

}  // namespace

// The print preview: pages, zoom, printing as the settings say, and PDF export.
class TestPreview : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // printJobs expects the first job's printer to be this same name, because it is made current
    // here.
    kit::sys::Printers::replaceInstalled(QStringList{"Irodai lézer"});
    kit::sys::Printers::setCurrent("Irodai lézer");
  }
  // Passing nullopt drops the replacement list, so the next test class sees the system printers.
  void cleanup() { kit::sys::Printers::replaceInstalled(std::nullopt); }

  void pagesAndTitle();
  void zoomSteps();
  void printJobs_data();
  void printJobs();
  void printFailureIsTold();
  void pdfExport_data();
  void pdfExport();
  void produceRetriesOnce();
  void produceShowsThroughTheService();
  void nonModalPreview();
  void builtInPdfPrinterWritesAFile();
};

void TestPreview::pagesAndTitle() {
  TfrmNetScapePreview preview;
  preview.setDocument(threePages(), true);
  QCOMPARE(preview.windowTitle(), QString("Nyomtatási kép Próba - 1 oldal :  Befejezve"));
  QCOMPARE(preview.LabelPage->text(), QString("1/3"));
  // On page 1 of 3 only forward navigation is enabled, and on page 3 only backward.
  QVERIFY(!preview.ButtonPrior->isEnabled());
  QVERIFY(preview.ButtonNext->isEnabled());
  preview.ButtonNext->click();
  QCOMPARE(preview.windowTitle(), QString("Nyomtatási kép Próba - 2 oldal :  Befejezve"));
  preview.ButtonLast->click();
  QCOMPARE(preview.LabelPage->text(), QString("3/3"));
  QVERIFY(!preview.ButtonNext->isEnabled());
  QVERIFY(preview.ButtonPrior->isEnabled());
  preview.ButtonFirst->click();
  QCOMPARE(preview.currentPage(), 0);
}

void TestPreview::zoomSteps() {
  TfrmNetScapePreview preview;
  preview.setDocument(threePages(), false);
  QCOMPARE(preview.LabelZoom->text(), QString("100%"));
  // Fifteen clicks go past the top, so the zoom is clamped at 200. The 25 clicks out then stop at
  // 10.
  for (int i = 0; i < 15; ++i) preview.ButtonZoomIn->click();
  QCOMPARE(preview.zoom(), 200);
  for (int i = 0; i < 25; ++i) preview.ButtonZoomOut->click();
  QCOMPARE(preview.zoom(), 10);
  QCOMPARE(preview.LabelZoom->text(), QString("10%"));
}

void TestPreview::printJobs_data() {
  QTest::addColumn<bool>("composite");
  QTest::addColumn<bool>("pageByPage");
  QTest::addColumn<int>("jobs");
  // Only a composite document printed page by page splits into one job per page: three jobs, the
  // last with to == 2. The other rows send the whole range 0..2 as a single job.
  QTest::newRow("composite, page by page") << true << true << 3;
  QTest::newRow("composite, one job") << true << false << 1;
  QTest::newRow("single report") << false << true << 1;
}

void TestPreview::printJobs() {
  QFETCH(bool, composite);
  QFETCH(bool, pageByPage);
  QFETCH(int, jobs);
  RecordingJobs recorder;
  TfrmNetScapePreview preview;
  preview.setDocument(threePages(), composite);
  preview.printsPageByPage = [&] { return pageByPage; };
  preview.askPrintRange = [](const PreparedDocument& d) {
    // The hook returns the full range, so the rows differ only in how that range is split.
    return std::optional<PageRange>(PageRange{0, d.pageCount() - 1});
  };
  QVERIFY(preview.printNow());
  QCOMPARE(recorder.jobs.size(), jobs);
  QCOMPARE(recorder.jobs.first().printer, QString("Irodai lézer"));
  QCOMPARE(recorder.jobs.last().to, 2);
}

void TestPreview::printFailureIsTold() {
  RecordingJobs recorder;
  recorder.fail = true;
  RecordingMessages messages;
  TfrmNetScapePreview preview;
  preview.setDocument(threePages(), false);
  // A failed job makes printNow return false and shows exactly one message.
  QVERIFY(!preview.printNow());
  QCOMPARE(messages.texts(), QStringList{"Hiba a nyomtatás során!"});
}

void TestPreview::pdfExport_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("written");
  // The ".pdf" suffix is added only when it is missing. The check is case-insensitive, so
  // "LISTA.PDF" is written as typed.
  QTest::newRow("without extension") << "lista"
                                     << "lista.pdf";
  QTest::newRow("with extension") << "lista.pdf"
                                  << "lista.pdf";
  QTest::newRow("upper-case extension") << "LISTA.PDF"
                                        << "LISTA.PDF";
}

void TestPreview::pdfExport() {
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QTemporaryDir dir;
  RecordingMessages messages;
  TfrmNetScapePreview preview;
  preview.setDocument(threePages(), true);
  preview.askPdfName = [&] { return dir.filePath(typed); };
  preview.ButtonPdf->click();
  QVERIFY(QFile::exists(dir.filePath(written)));
  // Exactly one file exists, so no extra copy with a doubled extension was written.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
  QCOMPARE(messages.texts(), QStringList{"PDF állomány mentése befejezve!"});
  messages.clear();
  // An empty name writes nothing and tells the user that no name was given.
  preview.askPdfName = [] { return QString(); };
  preview.ButtonPdf->click();
  QCOMPARE(messages.texts(), QStringList{"Nincsen megadva a mentés neve!"});
}

void TestPreview::produceRetriesOnce() {
  RecordingMessages messages;
  int attempts = 0;
  int shown = 0;
  const auto show = [&](PreparedDocument, bool) { ++shown; };
  // A producer that throws is called once more. Here the second call succeeds, so there are 2
  // attempts, 1 show and no messages.
  QVERIFY(produceAndPreview(
      [&] {
        if (++attempts == 1) throw std::runtime_error("first attempt fails");
        return threePages();
      },
      true, show));
  QCOMPARE(attempts, 2);
  QCOMPARE(shown, 1);
  QVERIFY(messages.shown().isEmpty());
  attempts = 0;
  // When both attempts throw, show is not called (shown stays 1) and one retry message is shown.
  QVERIFY(!produceAndPreview(
      [&]() -> PreparedDocument {
        ++attempts;
        throw std::runtime_error("always fails");
      },
      true, show));
  QCOMPARE(attempts, 2);
  QCOMPARE(shown, 1);
  QCOMPARE(messages.texts(), QStringList{"Hiba a nyomtatás során! Próbálja újra"});
}

// Without a show of its own the document goes to the installed service: the preview window in
// the program, a recorder in tests. No service at all is a fault of the caller, passed on at
// once rather than retried and told as a failed print.
void TestPreview::produceShowsThroughTheService() {
  RecordingMessages messages;
  int built = 0;
  const auto build = [&] {
    ++built;
    return threePages();
  };
  // With no show and no installed service, the function throws at once: build runs only one time
  // and no message is shown.
  QVERIFY_THROWS_EXCEPTION(NoPreviewService, produceAndPreview(build, true));
  QCOMPARE(built, 1);
  QVERIFY(messages.shown().isEmpty());

  {
    // While the recorder is in scope, the call succeeds and the recorder holds one composite
    // document of 3 pages.
    RecordingPreviews previews;
    QVERIFY(produceAndPreview(build, true));
    QCOMPARE(previews.count(), 1);
    QVERIFY(previews.shown().front().composite);
    QCOMPARE(previews.last().pageCount(), 3);
  }

  usePreviewWindow();
  int pages = 0;
  // The zero-delay timer fires inside the modal window's event loop, reads the window's page count
  // and closes it.
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<TfrmNetScapePreview*>(QApplication::activeModalWidget());
    QVERIFY(preview);
    pages = preview->document().pageCount();
    preview->ButtonClose->click();
  });
  QVERIFY(produceAndPreview(build, false));  // modal: returns once the window is closed
  QCOMPARE(pages, 3);
  // Clearing the service leaves no preview window installed for later tests.
  setPreviewService(nullptr);
}

void TestPreview::nonModalPreview() {
  QPointer<TfrmNetScapePreview> preview = showPreviewWindow(threePages(), true, PreviewMode::NonModal);
  QVERIFY(preview);
  QVERIFY(preview->isVisible());
  QVERIFY(!preview->isModal());  // the work goes on beside it
  QVERIFY(!QApplication::activeModalWidget());
  preview->ButtonClose->click();
  // QTRY_VERIFY keeps processing events until the QPointer goes null.
  QTRY_VERIFY(preview.isNull());  // gone with its pages
}

void TestPreview::builtInPdfPrinterWritesAFile() {
  QTemporaryDir folder;
  // The program folder is set to a fresh temporary folder and cleared again at the end of the
  // test.
  kit::sys::setProgramFolder(folder.path());
  kit::sys::Printers::setCurrent(kit::sys::Printers::pdfPrinterName());
  QVERIFY(printDocument(threePages(), false, false, {}));
  const QStringList files = QDir(pdfPrinterFolder()).entryList({"*.pdf"});
  QCOMPARE(files.size(), 1);
  // The PDF file name starts with the document title followed by an underscore.
  QVERIFY(files.first().startsWith("Próba_"));
  kit::sys::setProgramFolder({});
}

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
