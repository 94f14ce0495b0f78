// Start-up: the options answered on the terminal, the application object, the windows,
// the message loop.
#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QSettings>
#include <QTime>
#include <cstdio>

#include "app/forms.h"
#include "app/login_window.h"
#include "db/data_module.h"
#include "platform/app_seams.h"
#include "platform/dialogs.h"

extern const int kBuildDate;
extern const int kBuildTime;

namespace {

// The version and the build stamp (the date as YYYYMMDD and the seconds since midnight, as
// the build record of the database keeps them).
QString VersionText() {
  const QDate date(kBuildDate / 10000, kBuildDate / 100 % 100, kBuildDate % 100);
  const QTime time = QTime(0, 0).addSecs(kBuildTime);
  return QStringLiteral("tabel %1\nсборка %2 %3 (%4 %5)\n")
      .arg(QLatin1String(TABEL_VERSION))
      .arg(kBuildDate)
      .arg(kBuildTime)
      .arg(date.toString(QStringLiteral("dd.MM.yyyy")), time.toString(QStringLiteral("HH:mm:ss")));
}

// The usage, the settings files read and where this command line would connect.
QString UsageText(const QStringList& positional) {
  const QString userFile = QSettings(QSettings::UserScope, QStringLiteral("tabel"), QStringLiteral("tabel")).fileName();
  const QString systemFile =
      QSettings(QSettings::SystemScope, QStringLiteral("tabel"), QStringLiteral("tabel")).fileName();
  const platform::ConnectionSettings target = ConnectionFromCommandLine(positional, ConfiguredServer());
  return QStringLiteral(
             "Использование: tabel [БАЗА СЕРВЕР]\n"
             "               tabel --help | --version\n"
             "\n"
             "Табель: производственный журнал, часы и табели сдельщиков.\n"
             "\n"
             "  БАЗА СЕРВЕР  база данных PostgreSQL и её сервер: имя или адрес компьютера (порт 5432)\n"
             "               либо папка с сокетом сервера; берутся, только когда СЕРВЕР указан и не пуст\n"
             "  --help       эта справка\n"
             "  --version    версия и сборка программы\n"
             "\n"
             "Без аргументов база и сервер берутся из настроек, раздел [connection], ключи database и server:\n"
             "  %1  (настройки пользователя, важнее)\n"
             "  %2  (настройки компьютера)\n"
             "а где их нет, действуют база %3 и сервер %4.\n"
             "\n"
             "Программа подключится к базе «%5» на сервере «%6».\n")
      .arg(userFile, systemFile, QLatin1String(kDefaultDatabase), QLatin1String(kDefaultServer), target.database,
           target.host);
}

// Answers --help and --version without a display; returns -1 when neither was asked.
int AnswerOnTerminal(int argc, char** argv) {
  bool help = false, version = false;
  QStringList positional;
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == QLatin1String("--help") || a == QLatin1String("-h"))
      help = true;
    else if (a == QLatin1String("--version"))
      version = true;
    else
      positional << a;
  }
  if (!help && !version) return -1;
  const QString text = help ? UsageText(positional) : VersionText();
  std::fputs(text.toLocal8Bit().constData(), stdout);
  return 0;
}

// The program's icon in the sizes drawn for it, the same picture the desktop entry shows.
QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/tabel-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  const int answered = AnswerOnTerminal(argc, argv);
  if (answered >= 0) return answered;

  platform::TApplication app(argc, argv);
  QApplication::setWindowIcon(ProgramIcon());
  // The toolkit's own dialogs (message box buttons, file and print dialogs, the print
  // preview) in Russian, from Qt's catalogue.
  platform::InstallQtTranslations();
  platform::InstallDesktopSeams();
  try {
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (!CreateForms(args)) {
      DestroyForms();
      return 0;
    }
    Form23->BuildDate = kBuildDate;
    Form23->BuildTime = kBuildTime;
  } catch (const std::exception& e) {
    platform::ShowException(e);
    DestroyForms();
    return 0;
  }
  const int rc = platform::TerminateRequested() ? 0 : QApplication::exec();
  DestroyForms();
  return rc;
}
