// The client's own folder: beside the program, or the folder of the user's
// that an installed client is given.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/client.h"
#include "core/settle/records.h"
#include "core/social/plugin_host.h"
#include "platform/qt/qt_platform.h"

namespace vask {
namespace {

// Sets a variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                         old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(ClientDirectory, IsTheProgramsFolderUnlessTheUsersFolderIsNamed) {
  QTemporaryDir own;
  ASSERT_TRUE(own.isValid());
  {
    ScopedEnv none("VASK_CLIENT_DIR", "");
    QtPlatform platform;
    EXPECT_EQ(platform.ClientDirectory(), QCoreApplication::applicationDirPath().toStdString());
  }
  ScopedEnv named("VASK_CLIENT_DIR", own.path().toLocal8Bit());
  QtPlatform platform;
  Client client(platform);
  const std::string dir = own.path().toStdString();
  EXPECT_EQ(platform.ClientDirectory(), dir);
  // What the client writes and what it loads follow the folder.
  EXPECT_EQ(ResultsFilePath(client), dir + "/info.vask");
  EXPECT_EQ(platform.ClientDirectory() + kPropLibrary, dir + "/plugin/tools/PropDll.so");
  EXPECT_TRUE(platform.WriteFile(ResultsFilePath(client), "[juNum:1]\r\n"));
}

}  // namespace
}  // namespace vask
