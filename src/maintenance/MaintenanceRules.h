#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// The rules of the maintenance templates, plans and log, without widgets or database: the
// numbering of the tasks, the names of duplicates, the lists of the log's drop-downs and the
// orders of the plan list.
namespace maintenance {

// The column widths the rules cut or count to.
constexpr int TemplateNameWidth = 100;  // karbantartas_minta.nev
constexpr int TaskTextWidth = 150;      // karbantartas_mintapont.szoveg, karbantartas_jkpont.szoveg

// One frequency flag of a task: its column, its caption in the windows and its column head on
// the printed plan.
struct Frequency {
  QString column;
  QString caption;
  QString printed;
};
// naponta, hetente, havonta, felevente, evente, szuksegszerint, in this order.
const std::vector<Frequency>& frequencies();

// The sort key of a task's number: "05." for 5, "12." for 12, "100." for 100.
QString taskSortKey(int number);

// The number of a new task: 1 in a template without tasks, else the current task's number + 1
// (it goes after the current task; the renumbering closes the numbers up behind it).
int newTaskNumber(bool templateEmpty, int currentNumber);

// A task as the renumbering reads it.
struct StoredTask {
  QVariant key;
  std::optional<int> sorszam;  // none when the number was never given
};
// A task with its new number.
struct NumberedTask {
  QVariant key;
  int sorszam = 0;
  QString sorszamszov;
};
// The tasks in list order, numbered 1, 2, 3 …: ordered by their numbers (a task without a number
// last), the task `fresh` (a new task, or one whose number was just changed) before an older
// task of the same number, so that it lands right after the task that was current; others of
// the same number by their keys, the order they were made in.
std::vector<NumberedTask> renumberedTasks(std::vector<StoredTask> tasks, const QVariant& fresh = {});

// " - Duplikálva"
QString duplicatedSuffix();
// A duplicate template's name: the name followed by duplicatedSuffix(), the name cut so that the
// whole fits the name column.
QString duplicatedTemplateName(const QString& name);

// How many characters may still be typed into a task's text (150 minus those typed, counted as
// the column counts them: a character outside the basic plane is one).
int remainingTaskCharacters(const QString& text);

// The kinds of a log entry ("Fajtája:") and its types ("Tipus besorolás:"), in their order.
QStringList logKinds();
QStringList logTypes();
// "meghibásodás utáni": the kind that has an operator and a fault found.
QString faultKind();
// Whether a log entry of the kind shows "Gépkezelő:" and "Észlelt hiba:".
bool showsFaultFields(const QString& kind);

// The orders of the plan list a click on a column title chooses.
enum class PlanOrder { ByKey, ByMachine, ByDate };
QString planListOrder(PlanOrder order);

// The header line of a plan: the machine as its name, " - GYsz.: ", serial number, " - Tip.: ",
// type.
QString planMachineHeader(const QString& name, const QString& serialNumber, const QString& type);

// Messages.
QString planNotFoundMessage();      // "A karbantartási terv nem található, időközben törölhették!"
QString templateNotFoundMessage();  // "A kiválasztott karbantartási terv minta nem található!"
QString machineNotFoundMessage();   // "A kiválasztott gép/eszköz nem található a telephelyen!"
QString noTemplateMessage();        // "Nincsen felvéve karbantartási terv minta!"

}  // namespace maintenance
