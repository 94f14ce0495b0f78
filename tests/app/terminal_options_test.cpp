// The built program answering --help and --version on a terminal without a display, and
// where it connects: the command line, else the user's settings, else the computer's, else
// the built-in defaults.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Answer {
  int exitCode = -1;
  QString out, err;
};

// Runs the executable with the user's settings under configHome and the computer's under
// configDirs, and no display of any kind.
Answer RunProgram(const QStringList& args, const QString& configHome, const QString& configDirs) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), configDirs);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TABEL_EXECUTABLE), args);
  Answer a;
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return a;
  }
  a.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  a.out = QString::fromUtf8(p.readAllStandardOutput());
  a.err = QString::fromUtf8(p.readAllStandardError());
  return a;
}

// Writes folder/tabel/tabel.conf, the settings file of the program under an XDG folder.
void WriteSettings(const QString& folder, const QString& text) {
  QDir().mkpath(folder + QStringLiteral("/tabel"));
  QFile f(folder + QStringLiteral("/tabel/tabel.conf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
}

QString ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(TerminalOptions, HelpTellsTheServerOfArgumentsThenUserThenComputerSettings) {
  // The computer's file as the package installs it, with the server the administrator typed in.
  const QString shipped = ReadFile(QStringLiteral(TABEL_SOURCE_DIR "/packaging/tabel.conf"));
  ASSERT_TRUE(shipped.contains(QLatin1String("server=erp-server"))) << shipped.toStdString();
  QString edited = shipped;
  edited.replace(QLatin1String("server=erp-server"), QLatin1String("server=erp.plant"));
  const QString computer = QStringLiteral("[connection]\ndatabase=plant\nserver=db.plant\n");
  const QString user = QStringLiteral("[connection]\nserver=/run/pg\n");

  struct Case {
    const char* what;
    QString computer, user;  // null: no file
    QStringList args;
    const char* database;
    const char* server;
  } cases[] = {
      {"no settings", {}, {}, {}, "norda_erp", "erp-server"},
      {"the installed file as shipped", shipped, {}, {}, "norda_erp", "erp-server"},
      {"the installed file edited", edited, {}, {}, "norda_erp", "erp.plant"},
      {"the computer's file", computer, {}, {}, "plant", "db.plant"},
      {"the user's key over the computer's", computer, user, {}, "plant", "/run/pg"},
      {"the user's file alone", {}, QStringLiteral("[connection]\ndatabase=mine\n"), {}, "mine", "erp-server"},
      {"keys the user left empty", computer, QStringLiteral("[connection]\ndatabase=\nserver=\n"), {}, "plant",
       "db.plant"},
      {"both arguments over the settings", computer, user, {"arg_db", "arg.host"}, "arg_db", "arg.host"},
      {"a first argument alone is ignored", computer, user, {"arg_db"}, "plant", "/run/pg"},
      {"an empty server argument is ignored", computer, user, {"arg_db", ""}, "plant", "/run/pg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.filePath(QStringLiteral("home")), etc = dir.filePath(QStringLiteral("etc"));
    if (!c.computer.isNull()) WriteSettings(etc, c.computer);
    if (!c.user.isNull()) WriteSettings(home, c.user);

    const Answer a = RunProgram(QStringList{QStringLiteral("--help")} + c.args, home, etc);
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_TRUE(a.out.contains(QStringLiteral("Программа подключится к базе «%1» на сервере «%2».")
                                   .arg(QLatin1String(c.database), QLatin1String(c.server))))
        << a.out.toStdString();
    // The help names the two files it read.
    EXPECT_TRUE(a.out.contains(home + QStringLiteral("/tabel/tabel.conf"))) << a.out.toStdString();
    EXPECT_TRUE(a.out.contains(etc + QStringLiteral("/tabel/tabel.conf"))) << a.out.toStdString();
  }
}

TEST(TerminalOptions, VersionPrintsTheVersionAndTheBuildStampOfTheExecutable) {
  // The stamp compiled into the executable, as the build wrote it.
  const QString stamp = ReadFile(QStringLiteral(TABEL_BUILD_STAMP));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("kBuildDate = (\\d{8});.*kBuildTime = (\\d+);"),
                         QRegularExpression::DotMatchesEverythingOption)
          .match(stamp);
  ASSERT_TRUE(m.hasMatch()) << stamp.toStdString();

  QTemporaryDir dir;
  const Answer a = RunProgram({QStringLiteral("--version")}, dir.filePath("home"), dir.filePath("etc"));
  ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
  EXPECT_TRUE(a.err.isEmpty()) << a.err.toStdString();
  const QStringList lines = a.out.split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 2) << a.out.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("tabel " TABEL_VERSION));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("сборка %1 %2 (").arg(m.captured(1), m.captured(2))))
      << lines[1].toStdString();
}
