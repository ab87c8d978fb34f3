#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/AuditStamp.h"
#include "kit/data/Connection.h"

namespace kit::data {
class Dataset;
}

// The database steps of the maintenance templates (`karbantartas_minta`, `…_mintapont`), the
// plans (`karbantartas_jk`, `…_jkpont`) and the log (`karbantartas_knaplo`), and the lists the
// windows show. Each step that writes is one transaction of its own (or runs in the caller's),
// sends a fixed number of statements whatever the number of tasks, and leaves nothing half
// written.
namespace maintenance {

// The working partner and site a plan or a log entry belongs to.
struct SiteContext {
  QVariant partner;  // …_pkod
  QVariant site;     // …_tkod
};

// A step the stored data refuses, with the text to show the user; nothing was written.
class MaintenanceRefused : public std::runtime_error {
 public:
  explicit MaintenanceRefused(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// ---------------------------------------------------------------- templates

// Every template by name, saved into karbantartas_minta.
std::unique_ptr<kit::data::Dataset> templateList(kit::data::Connection& connection);
// The tasks of one template (parameter `tkod`) by their numbers, saved into karbantartas_mintapont.
std::unique_ptr<kit::data::Dataset> templateTaskList(kit::data::Connection& connection);

// Numbers the tasks of the template 1, 2, 3 … as renumberedTasks() orders them, `fresh` being
// the task just made or moved; only the tasks whose number changes are written. Two statements,
// in the caller's transaction or in one of its own.
void renumberTemplateTasks(kit::data::Connection& connection, const QVariant& templateKey,
                           const QVariant& fresh = {});

// A task changed its template: the template's modification stamp (one statement).
void stampTemplateChanged(kit::data::Connection& connection, const QVariant& templateKey,
                          const core::AuditStamp& stamp);

// A copy of the template named by duplicatedTemplateName(), with every task (number, sort key,
// text and the six flags) in task order, all with one statement in one transaction. Returns the
// copy's key; throws MaintenanceRefused (nothing written) when the source is gone.
QVariant duplicateTemplate(kit::data::Connection& connection, const QVariant& source,
                           const core::AuditStamp& stamp);

// Deletes the template's tasks, then the template, in one transaction: either both go or
// neither. False when there was no such template.
bool deleteTemplate(kit::data::Connection& connection, const QVariant& templateKey);

// Whether any template exists (one statement).
bool anyTemplate(kit::data::Connection& connection);

// The templates by name as the template picker of a new plan offers them (key and name).
std::unique_ptr<kit::data::Dataset> templateChoices(kit::data::Connection& connection);

// ---------------------------------------------------------------- plans

// The plans of the working site (parameters `pkod`, `tkod`) by machine name and date, with the
// machine's current type read with the list (`gep_tipus`); saved into karbantartas_jk.
std::unique_ptr<kit::data::Dataset> planList(kit::data::Connection& connection);
// Narrows the plan list to the plans of one machine (parameter `gkod`); an invalid or null
// machine lists them all again. The order the list was given stays.
void listPlansOfMachine(kit::data::Dataset& list, const QVariant& machine);
// The tasks of one plan (parameter `jkod`) by their numbers, saved into karbantartas_jkpont.
std::unique_ptr<kit::data::Dataset> planTaskList(kit::data::Connection& connection);

// A new plan of the machine `machine` (one of the working site's) from the template
// `templateKey`: the machine's key, name (cut to the plan's column) and serial number, the
// template's name, dated `stamp`'s day, with the insert stamp; every task of the template is
// copied with its number, sort key, text and flags, in task order, with one statement. Three
// round trips whatever the number of tasks. Returns the plan's key; throws MaintenanceRefused
// (nothing written) when the machine is not one of the site's or the template is gone.
QVariant createPlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& machine,
                    const QVariant& templateKey, const core::AuditStamp& stamp);

// A copy of the plan `source` of the working site with every column but the key, dated
// `stamp`'s day, with the insert stamp; its tasks copied with every column but the key, in task
// order, with one statement. Returns the copy's key; throws MaintenanceRefused (nothing written)
// when the plan is not one of the site's.
QVariant duplicatePlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& source,
                       const core::AuditStamp& stamp);

// Deletes the plan of the working site with its tasks in one transaction: either both go or
// neither. False when the plan is not one of the site's (nothing is deleted).
bool deletePlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& plan);

// A machine of the working site as the plan filter offers it.
struct FilterMachine {
  QVariant key;
  QString gyartasiszam, tipus;
};
// The machines of the working site by serial number.
std::vector<FilterMachine> planFilterMachines(kit::data::Connection& connection, const SiteContext& context);

// The plan and its tasks as printed: the plan row (empty when it is gone) and the tasks in task
// order, read with two statements.
struct StoredPlan {
  QVariantHash plan;
  std::vector<QVariantHash> tasks;
};
StoredPlan readPlan(kit::data::Connection& connection, const SiteContext& context, const QVariant& plan);

// ---------------------------------------------------------------- the log

// The machines of the working site (parameters `pkod`, `tkod`) by name, to choose whose log is
// shown.
std::unique_ptr<kit::data::Dataset> logMachineList(kit::data::Connection& connection);
// The log entries of one machine of the working site (parameters `pkod`, `tkod`, `gkod`), the
// newest first; saved into karbantartas_knaplo.
std::unique_ptr<kit::data::Dataset> logList(kit::data::Connection& connection);

// A log entry and its machine as printed (empty rows when gone), read with one statement each.
struct StoredLogEntry {
  QVariantHash entry;
  QVariantHash machine;
};
StoredLogEntry readLogEntry(kit::data::Connection& connection, const SiteContext& context,
                            const QVariant& entry);

}  // namespace maintenance
