// The program as built: Kettrin started as a user starts it, on a fresh profile, beside the
// build's starter database, closed as the window manager closes it.
#include <QProcess>
#include <QProcessEnvironment>

#include "KettrinAppFixture.h"

namespace kettrin_test {
namespace {

class ProgramStart : public KettrinAppTest {
 protected:
  // The program's own folder is where it looks for the starter: the built program is linked
  // into the test's program folder.
  void SetUp() override {
    KettrinAppTest::SetUp();
    program = root / "program" / "Kettrin";
    std::error_code ec;
    fs::create_hard_link(ZX_KETTRIN_PROGRAM, program, ec);
    if (ec) fs::copy_file(ZX_KETTRIN_PROGRAM, program);
  }
  // Runs the program until its exit timer closes what is open; its standard error names each
  // message box the timer closed.
  int Run(const QStringList& arguments, std::string& messages) {
    QProcess process;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("XDG_CONFIG_HOME", QString::fromStdString((root / "xdg-config").string()));
    e.insert("XDG_STATE_HOME", QString::fromStdString((root / "xdg-state").string()));
    e.insert("XDG_DATA_HOME", QString::fromStdString((root / "xdg-data").string()));
    e.insert("KETTRIN_EXIT_AFTER_MS", "400");
    process.setProcessEnvironment(e);
    process.setWorkingDirectory(QString::fromStdString(root.string()));
    process.start(QString::fromStdString(program.string()), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    messages = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  platform::Settings ProgramProfile() const {
    return platform::Settings((root / "xdg-config" / "Zantrax" / "registry.ini").string());
  }
  fs::path program;
};

TEST_F(ProgramStart, AFirstStartOpensACopyOfTheStarterWithoutAPromptAndExitSavesTheSettings) {
  std::string messages;
  EXPECT_EQ(Run({}, messages), 0) << messages;
  EXPECT_EQ(messages.find("You must now locate the parts database"), std::string::npos) << messages;
  EXPECT_EQ(messages.find("read-only"), std::string::npos) << messages;
  ASSERT_TRUE(fs::exists(database));
  EXPECT_EQ(ReadWhole(database), ReadWhole(root / "program" / "Parts_starter.mdb"));
  const platform::Settings p = ProgramProfile();
  EXPECT_EQ(p.GetString(kDb, "fileName"), database.string());
  EXPECT_EQ(p.GetInt(kFont, "POINT SIZE"), 200);
  EXPECT_TRUE(p.Has(kFiles, "FILTER_TITLE"));
  EXPECT_EQ(p.GetString(kFiles, "Parts Path"), "parts");
  EXPECT_EQ(p.GetString(kFiles, "Data Path"), (root / "xdg-data" / "zantrax" / "data").string());
  // Nothing was logged, so no error log is written, here or in the working folder.
  EXPECT_FALSE(fs::exists(root / "xdg-state" / "zantrax" / "zxerrors.txt"));
  EXPECT_FALSE(fs::exists(root / "zxerrors.txt"));
}

// Whatever fonts the machine has: the first start saves a face it has, so the second start
// makes its display font without a word.
TEST_F(ProgramStart, TheSecondStartFindsTheFontTheFirstOneSaved) {
  std::string messages;
  ASSERT_EQ(Run({}, messages), 0) << messages;
  const std::string face = ProgramProfile().GetString(kFont, "FONT");
  EXPECT_FALSE(face.empty());
  ASSERT_EQ(Run({}, messages), 0) << messages;
  EXPECT_EQ(messages.find("message: "), std::string::npos) << messages;
  EXPECT_EQ(ProgramProfile().GetString(kFont, "FONT"), face);
}

TEST_F(ProgramStart, ThePatchPathOfTheCommandLineIsShownInAMessageBox) {
  std::string messages;
  EXPECT_EQ(Run({"x.pat"}, messages), 0) << messages;
  EXPECT_NE(messages.find("message: x.pat\n"), std::string::npos) << messages;
}

// The starter the program copies on a first start holds RCLOW with a second parameter row at
// slot 1 and one at slot -1: the start-up reads the definitions into the registry, which
// shows the duplicate in a box (the message-box switch is on) and logs both, so the error log
// is written at exit.
TEST_F(ProgramStart, TheStartUpLoadsTheDefinitionsOfTheDatabase) {
  const fs::path starter = root / "program" / "Parts_starter.mdb";
  const std::string key = "(SELECT id FROM [Param Sub Defn] WHERE name = 'RCLOW')";
  ASSERT_EQ(Sqlite(starter,
                   "INSERT INTO [Param Sub Defn] (name, description, modelText) VALUES ('RCLOW', "
                   "'RC low pass', '.subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n"
                   ".ends\n');"
                   "INSERT INTO ParamDefn (Name, [default value], [Model Type], [Model ID], "
                   "arrayIndex, Type, isInput, isOutput) VALUES ('r', '1k', 'ParamSub', " + key +
                       ", 0, 8196, 1, 0), ('c', '1n', 'ParamSub', " + key +
                       ", 1, 8196, 1, 0), ('c2', '2n', 'ParamSub', " + key +
                       ", 1, 8196, 1, 0), ('bad', '', 'ParamSub', " + key + ", -1, 4, 0, 0);"),
            "");
  std::string messages;
  EXPECT_EQ(Run({}, messages), 0) << messages;
  EXPECT_NE(messages.find(
                "message: Parameter c2 for process model definition RCLOW exists in duplicate.\n"),
            std::string::npos)
      << messages;
  const std::string log = ReadWhole(root / "xdg-state" / "zantrax" / "zxerrors.txt");
  EXPECT_NE(log.find("Parameter c2 for process model definition RCLOW exists in duplicate."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Parameter bad for process model definition RCLOW has an invalid index."),
            std::string::npos)
      << log;
}

}  // namespace
}  // namespace kettrin_test
