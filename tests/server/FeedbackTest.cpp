// Feedback from a player: in the store's file once the server has stopped, with its account and its four fields,
// a field longer than the store keeps cut on a character's boundary.
#include <filesystem>

#include <unistd.h>

#include "server/Database.h"
#include "server/ServerConfig.h"
#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

class FeedbackTest : public ServerTest {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / fmt::format("borl-server-feedback-{}", ::getpid());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    config.database = folder_ / "server.db";
    ServerTest::SetUp();
  }
  void TearDown() override {
    ServerTest::TearDown();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(FeedbackTest, StoredWithItsAccountAndFieldsAndCutOnACharacter) {
  Gamer gamer = Login("device-feedback");
  proto::C2G_Feedback_Ntt feedback;
  feedback.set_contact("12345");
  std::string longText;
  while (longText.size() <= Limits::kFeedbackBytes) longText += "船";  // three bytes each
  feedback.set_suggestion(longText);
  feedback.set_ramsize("16000");
  feedback.set_osv("Debian 12; Linux 6.1");
  gamer.gate->Send(feedback);
  Settle(*gamer.gate);
  StopServer();

  Database db(config.database);
  auto rows = db.Prepare("SELECT account, contact, suggestion, memory, system FROM feedback");
  ASSERT_TRUE(rows->Step());
  EXPECT_EQ(rows->Int(0), gamer.account);
  EXPECT_EQ(rows->Text(1), "12345");
  std::string kept = rows->Text(2);
  EXPECT_LE(kept.size(), Limits::kFeedbackBytes);
  EXPECT_EQ(kept.size() % 3, 0u) << "no half character";
  EXPECT_EQ(kept, longText.substr(0, kept.size()));
  EXPECT_EQ(rows->Text(3), "16000");
  EXPECT_EQ(rows->Text(4), "Debian 12; Linux 6.1");
  EXPECT_FALSE(rows->Step()) << "one message, one row";
}

}  // namespace
}  // namespace borl::server::test
