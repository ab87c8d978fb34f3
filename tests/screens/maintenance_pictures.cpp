#include <QtTest>

#include "kit/report/ReportEngine.h"
#include "maintenance/MaintenanceDocuments.h"
#include "support/MaintenanceSample.h"
#include "support/PagePictures.h"

// The pages of the printed maintenance documents as pictures for docs/screens/, through the PDF
// as printed.
class MaintenancePictures : public QObject {
  Q_OBJECT

  QString folder_;

 private slots:
  void initTestCase() { folder_ = screensFolder(); }

  void documents() {
    writePagePictures(kit::report::prepare(maintenance::planDocument(maintenance_sample::plan())), folder_,
                      "karbantartasi-terv");
    writePagePictures(kit::report::prepare(maintenance::logDocument(maintenance_sample::logEntry())), folder_,
                      "karbantartasi-jegyzokonyv");
  }
};

QTEST_MAIN(MaintenancePictures)
#include "maintenance_pictures.moc"
