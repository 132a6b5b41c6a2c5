// The batch queue over a real project: the current test file, advancing, and files that
// leave the project while they wait.
#include "ide/shell/TestFilesMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "ide/project/ProjectController.h"
#include "ide/project/tests/RegistryTestSupport.h"
#include "ide/text/testing/MessageRecorder.h"
#include "ide/text/testing/ScriptedPrompt.h"

namespace tarvolex::ide {
namespace {

// A preset project (grammar and its first test file) with two more test files.
class TestFilesMgrTest : public testing::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    project_ = std::make_unique<CProjectController>(messages_, prompt_);
    project_->SetTemplateFolder(QStringLiteral(TARVO_TEMPLATE_DIR));
    const QString folder = QPath("Queue");
    ASSERT_TRUE(project_->CreateProject(folder, "Queue", folder + "/Queue.vproj", true, 1252));
    first_ = project_->GetActiveTestFile();
    second_ = project_->AddNewTestFile();
    third_ = project_->AddNewTestFile();
    ASSERT_TRUE(first_ && second_ && third_);
    queue_.SetProjectController(project_.get());
  }

  void QueueAll() {
    for (ITextFile* file : {first_, second_, third_}) queue_.AddToQueue(file);
  }

  ::tarvolex::ide::testing::MessageRecorder messages_;
  ::tarvolex::ide::testing::ScriptedPrompt prompt_;
  std::unique_ptr<CProjectController> project_;
  CTestFilesMgr queue_;
  ITextFile* first_ = nullptr;
  ITextFile* second_ = nullptr;
  ITextFile* third_ = nullptr;
};

TEST_F(TestFilesMgrTest, HeadIsCurrentUntilTheQueueRunsOutThenTheActiveTestFile) {
  project_->SetActiveTestFile(third_);
  EXPECT_EQ(queue_.GetCurrentTestFile(), third_);
  EXPECT_FALSE(queue_.Next());  // an empty queue stays empty
  queue_.AddToQueue(second_);
  queue_.AddToQueue(first_);
  EXPECT_EQ(queue_.GetCurrentTestFile(), second_);
  EXPECT_TRUE(queue_.Next());
  EXPECT_EQ(queue_.GetCurrentTestFile(), first_);
  EXPECT_FALSE(queue_.Next());
  EXPECT_TRUE(queue_.IsQueueEmpty());
  EXPECT_EQ(queue_.GetCurrentTestFile(), third_);

  QueueAll();
  queue_.ClearQueue();
  EXPECT_EQ(queue_.GetCurrentTestFile(), third_);
}

// A removed file is deleted by the project: it leaves the queue before anything follows
// its pointer again, wherever it waits (run under ASan, a followed pointer shows).
TEST_F(TestFilesMgrTest, RemovedFilesLeaveTheQueueAtOnce) {
  QueueAll();
  ASSERT_TRUE(project_->RemoveFile(second_));
  EXPECT_EQ(queue_.GetCurrentTestFile(), first_);
  EXPECT_TRUE(queue_.Next());
  EXPECT_EQ(queue_.GetCurrentTestFile(), third_);

  queue_.ClearQueue();
  queue_.AddToQueue(first_);
  queue_.AddToQueue(third_);
  ASSERT_TRUE(project_->RemoveFile(first_));  // the head itself
  EXPECT_EQ(queue_.GetCurrentTestFile(), third_);
  EXPECT_FALSE(queue_.Next());  // the file answered was taken for the head
  EXPECT_TRUE(queue_.IsQueueEmpty());

  queue_.AddToQueue(third_);
  project_->CloseProject();  // every file goes
  EXPECT_EQ(queue_.GetCurrentTestFile(), nullptr);
  EXPECT_FALSE(queue_.Next());
  EXPECT_TRUE(queue_.IsQueueEmpty());
}

}  // namespace
}  // namespace tarvolex::ide
