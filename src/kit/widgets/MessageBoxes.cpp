/*
 * Supplies the message service as modal Qt message boxes: a warning with one button and a question
 * with two, each shown over the active window.
 */
#include "MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "kit/ui/MessageService.h"

namespace kit::ui {
namespace {

class MessageBoxService : public MessageService {
 public:
  void warning(const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
  }
  bool question(const QString& text, const QString& title) override {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Igen"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nem"));
    return box.exec() == QMessageBox::Yes;
  }
};

}  // namespace

void useMessageBoxes() {
  // The function-local static lives until the program exits, so the pointer handed to
  // setDefaultMessageService stays valid, and repeated calls hand over the same object.
  static MessageBoxService boxes;
  setDefaultMessageService(&boxes);
}

}  // namespace kit::ui
