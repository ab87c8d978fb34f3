#pragma once

#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace core {
struct Settings;
}

namespace masterdata {

// The online collection of legislation in a browser inside the program: the start page of the
// settings (vareko.ini, [Option] WebJogszabaly) is opened when the window shows. A page that
// cannot be loaded (no network, unknown host) leaves the browser for a message in Hungarian;
// "Vissza a főoldalra" tries the start page again. Opened modally from the main window.
class TFormWeb_Jogszabaly : public QDialog {
  Q_OBJECT

 public:
  explicit TFormWeb_Jogszabaly(const core::Settings& settings, QWidget* parent = nullptr);
  ~TFormWeb_Jogszabaly() override;

  // The help topic of the window.
  static constexpr int helpTopic = 62;

  // The start page the setting names: the default collection when it is empty, a web address
  // or a file; an invalid QUrl when the setting names nothing the browser may open (only http,
  // https and file are opened).
  static QUrl startPageOf(const QString& setting);

  QUrl startPage() const { return startPage_; }
  // Opens the start page (again); a setting that names no page shows why instead.
  void goToStartPage();
  // The message shown instead of the browser; empty while the browser is shown.
  QString message() const;

  QWebEngineView* Browser = nullptr;
  QStackedWidget* Pages = nullptr;
  QLabel* LabelMessage = nullptr;
  QWidget* PanelCommand = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QPushButton* ButtonHome = nullptr;
  QPushButton* ButtonExit = nullptr;

 signals:
  void helpRequested(int topic);
  // A page was loaded and is shown (the start page or one reached from it).
  void pageShown(const QUrl& url);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void loadingChanged(const QWebEngineLoadingInfo& info);
  void showMessage(const QString& text);

  QString setting_;
  QUrl startPage_;
  bool shownOnce_ = false;
};

}  // namespace masterdata
