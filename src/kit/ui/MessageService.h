#pragma once

#include <QString>

namespace kit::ui {

// Titles of the program's message boxes.
inline QString warningTitle() {
  return QStringLiteral("Figyelmeztetés a felhasználónak");
}
inline QString warningTitleExclaimed() {
  return QStringLiteral("Figyelmeztetés a felhasználónak!");
}

// Every message box of the program goes through the installed service, so that tests can
// read the texts and answer the questions instead of a person.
class MessageService {
 public:
  virtual ~MessageService() = default;
  // A warning or notice with an OK button.
  virtual void warning(const QString& text, const QString& title) = 0;
  // A yes/no question; true for yes.
  virtual bool question(const QString& text, const QString& title) = 0;
};

// The installed service, or else the default one.
MessageService& messages();
// Installs another service; nullptr returns to the default. The caller keeps ownership.
void setMessageService(MessageService* service);
// The service used when none is installed: the windows library sets its message boxes when the
// application starts; without one (the command-line lists, tests of rules), and always with
// VAREKO_MESSAGES=stderr, messages go to the standard error stream and every question is
// answered with no. The caller keeps ownership.
void setDefaultMessageService(MessageService* service);

// Shorthands with the usual warning title.
inline void warn(const QString& text, const QString& title = warningTitle()) {
  messages().warning(text, title);
}
inline bool ask(const QString& text, const QString& title = warningTitle()) {
  return messages().question(text, title);
}

}  // namespace kit::ui
