#pragma once

#include <QDate>
#include <QVariant>
#include <memory>

namespace kit::data {
class Connection;
class Dataset;
}  // namespace kit::data

namespace equipment {

// The stored inspection schedule (`gep_utemterv`, `gep_utemterv_ido`): rebuilt from the working
// site's machines and protocols with buildSchedule(). The work tables hold one plan at a time,
// shared by every workstation: a rebuild replaces the whole plan.

// How a rebuild went.
struct ScheduleRebuild {
  int machinesRead = 0;     // machines of the site whose main group is planned
  int machinesPlanned = 0;  // machines written into the plan
};

// Rebuilds the plan for the machines of partner `partner`'s site `site` on `today`: the
// machines and their protocols are read with two statements, the plans built, and the old plan
// replaced by the new one in one transaction with a fixed number of statements (the key
// sequence restarted at 1). A failure leaves the previous plan in place. With no machine to plan
// (`machinesRead` 0) nothing is written.
ScheduleRebuild rebuildSchedule(kit::data::Connection& connection, const QVariant& partner,
                                const QVariant& site, const QDate& today);

// The machines of the stored plan by name, for the schedule window.
std::unique_ptr<kit::data::Dataset> scheduledMachineList(kit::data::Connection& connection);

// The year rows of one machine of the plan (parameter `ukod`) by year.
std::unique_ptr<kit::data::Dataset> scheduleYearList(kit::data::Connection& connection);

}  // namespace equipment
