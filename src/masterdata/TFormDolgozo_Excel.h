#pragma once

#include <QDialog>
#include <QVariant>

#include "EmployeeImport.h"

class QPushButton;
class QTableView;

namespace kit::data {
class Connection;
}

namespace masterdata {

// "Dolgozók Excel táblából importálása": the rows read from a workbook, for the user to choose
// the ones that are copied into the working site as new employees.
class TFormDolgozo_Excel : public QDialog {
  Q_OBJECT
 public:
  TFormDolgozo_Excel(kit::data::Connection& connection, QList<StagedEmployee> rows, const QVariant& partner,
                     const QVariant& site, const QString& user, QWidget* parent = nullptr);

  QTableView* DBGrid = nullptr;
  QPushButton* ButtonSelectAll = nullptr;   // "Mind kijelöl"
  QPushButton* ButtonSelectNone = nullptr;  // "Kijelölés visszavonása"
  QPushButton* ButtonCopy = nullptr;        // "Kijelölt tételek másolása"
  QPushButton* ButtonClose = nullptr;       // "Bezárás <Esc>"

  const StagedEmployeesModel& model() const { return *model_; }
  // The staged rows selected, in their order.
  QList<StagedEmployee> selectedRows() const;
  // "Kijelölt tételek másolása": inserts the selected rows into the working site, all of them
  // or none; returns the number inserted (0 after an error, which is shown).
  int copySelected();
  // How many employees this window has inserted.
  int copied() const { return copied_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  kit::data::Connection& connection_;
  StagedEmployeesModel* model_;
  QVariant partner_, site_;
  QString user_;
  int copied_ = 0;
};

}  // namespace masterdata
