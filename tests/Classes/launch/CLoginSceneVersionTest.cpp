/*
 * Starts the login scene on a chosen version reply and checks what the scene does next: signs in,
 * builds an update dialog, creates a force-update manager, creates an updater, or several of these
 * at once. The table-driven test covers that decision, and two parse tests hand XML straight to
 * the scene without booting it. The remaining tests work the update dialog through taps and follow
 * a download to its end: installed, declined, failed and retried, or failed while unpacking.
 * Results are read from the scene's getters, the requests the test server recorded, the stored
 * version setting and the files on disk.
 */
#include "Classes/network/QXReply.h"
#include "tests/Classes/launch/LoginFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace launchtest;
using gx::extension::VersionConfig;

// What one version reply leads to.
struct DecisionCase {
    // Names the reply passed to boot(), and is streamed into the failure messages because the rows
    // otherwise look alike in a report.
    const char* file;
    // Compared as a count, so a second sign-in fails the row just as a missing one does.
    bool signIn;
    bool dialog;
    bool forceManager;
    // Independent of the dialog: version_current.xml yields an updater and still signs in, because
    // having an updater does not by itself mean there is something to install.
    bool updater;
};

// Combines the login fixture with a parameter, so that the test body gets a newly set up fixture
// for each row of the table.
class CLoginSceneDecisionTest : public CLoginSceneTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(CLoginSceneDecisionTest, TheVersionReplyDecidesBetweenSignInHookAndUpdate)
{
    const DecisionCase& c = GetParam();
    CLoginScene* login = boot(c.file);
    ASSERT_NE(login, nullptr) << c.file;
    frames();
    // In the table a sign-in is expected exactly where neither a dialog nor a force manager is. A
    // new row that breaks this pattern describes a change of behaviour.
    EXPECT_EQ(signIns(), c.signIn ? 1 : 0) << c.file;
    EXPECT_EQ(login->GetUpdateDialog() != nullptr, c.dialog) << c.file;
    EXPECT_EQ(login->GetForceUpdateManager() != nullptr, c.forceManager) << c.file;
    EXPECT_EQ(login->GetAssetsManager() != nullptr, c.updater) << c.file;
    // The tag lookup shows that the dialog really hangs in the scene, which the getter alone would
    // not prove.
    if (c.dialog) {
        EXPECT_EQ(login->getChildByTag(CLoginScene::kUpdateDialogTag), login->GetUpdateDialog());
        EXPECT_EQ(login->GetUpdateDialog()->getZOrder(), CLoginScene::kUpdateDialogZ);
    }
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty()) << "the area login waits for the player";
}

// The first four replies are unusable or carry no success code, and they lead to the same result
// as ok.xml: a plain sign-in. The version_* rows then combine the two kinds of update. For
// version_newapp_update.xml both apply, so dialog, force manager and updater exist together and
// the sign-in is held back.
INSTANTIATE_TEST_SUITE_P(Replies, CLoginSceneDecisionTest,
                         ::testing::Values(DecisionCase{"malformed.xml", true, false, false, false},
                                           DecisionCase{"truncated.xml", true, false, false, false},
                                           DecisionCase{"code101.xml", true, false, false, false},
                                           DecisionCase{"nocode.xml", true, false, false, false},
                                           DecisionCase{"ok.xml", true, false, false, false},
                                           DecisionCase{"version_newapp.xml", false, false, true, false},
                                           DecisionCase{"version_current.xml", true, false, false, true},
                                           DecisionCase{"version_newapp_current.xml", false, false, true, true},
                                           DecisionCase{"version.xml", false, true, false, true},
                                           DecisionCase{"version_newapp_update.xml", false, true, true, true}));

// Checks that the application version is copied to the scene and also handed on to the
// force-update manager, whose own version field must show the same 99.0.
TEST_F(CLoginSceneTest, TheRequiredApplicationVersionIsReadFromTheReply)
{
    CLoginScene* login = boot("version_newapp.xml");
    ASSERT_NE(login, nullptr);
    const ForceUpdateVersionConfig& required = login->GetForceVersionConfig();
    EXPECT_EQ(required.version, "99.0");
    EXPECT_EQ(required.cdn, m_server.baseURL() + "/app/");
    EXPECT_EQ(required.size, 40960);
    EXPECT_EQ(required.force, 1);
    EXPECT_EQ(login->GetForceUpdateManager()->version, "99.0");
    EXPECT_TRUE(login->GetVersionConfig().m_version.empty()) << "no \"updatechip\": nothing read";
}

// The reply read into a scene that is never shown.
using CLoginSceneVersionParse = LaunchTest;

TEST_F(CLoginSceneVersionParse, PackagesAreSortedByValAndMissingAttributesReadEmptyOrZero)
{
    // The document owns the parsed tree and root is merely a handle into it, so it has to stay
    // alive until parsing is done.
    pugi::xml_document document;
    // The packages stand in the order val 3, 1, 2, with a foreign element between them, so both
    // sorting and filtering are needed to get the expected list. The size 99999999999 is above
    // INT_MAX (2147483647), force="yes" has no digits, and the val="2" entry has no md5.
    const pugi::xml_node root = QXReply::ParseRoot(document,
        "<R code=\"0\"><updateversion><filelist><file size=\"12abc\"/></filelist></updateversion>"
        "<updatechip><version val=\"1.3.0\"/><cdn>http://cdn/</cdn><filelist>"
        "<file name=\"1.3.0_c.zip\" size=\"30\" md5=\"cc\" ignor=\"0\" val=\"3\" force=\"1\"/>"
        "<file name=\"1.2.0_a.zip\" size=\"99999999999\" md5=\"aa\" ignor=\"0\" val=\"1\" force=\"yes\"/>"
        "<other name=\"skipped\"/>"
        "<file name=\"1.2.5_b.zip\" size=\"20\" ignor=\"1\" val=\"2\" force=\"0\"/>"
        "</filelist></updatechip></R>");
    // Made with new and not added to a parent, so the test holds the reference and must give it
    // back with release().
    CLoginScene* login = new CLoginScene();
    login->ParseForceUpdateVersion(root);
    const ForceUpdateVersionConfig& required = login->GetForceVersionConfig();
    EXPECT_EQ(required.version, "") << "no \"version\" element";
    EXPECT_EQ(required.cdn, "");
    EXPECT_EQ(required.size, 12) << "leading digits";
    EXPECT_EQ(required.force, 0);
    const VersionConfig& config = login->GetVersionConfig();
    EXPECT_EQ(config.m_version, "1.3.0");
    EXPECT_EQ(config.m_baseUrl, "http://cdn/");
    // An ASSERT, because the lines below index up to element 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(config.m_files.size(), 3u);
    EXPECT_EQ(config.m_files[0].m_name, "1.2.0_a.zip");
    EXPECT_EQ(config.m_files[1].m_name, "1.2.5_b.zip");
    EXPECT_EQ(config.m_files[2].m_name, "1.3.0_c.zip");
    EXPECT_EQ(config.m_files[0].m_size, INT_MAX) << "saturated";
    EXPECT_EQ(config.m_files[0].m_force, 0) << "not a number";
    EXPECT_EQ(config.m_files[1].m_md5, "");
    EXPECT_EQ(config.m_files[1].m_ignore, 1);
    EXPECT_EQ(config.m_files[2].m_size, 30);
    EXPECT_EQ(config.m_files[2].m_order, 3);
    EXPECT_EQ(config.m_files[2].m_force, 1);
    login->release();
}

// A reply with a success code but neither update element must leave both configurations at their
// empty defaults and not fail on the missing nodes.
TEST_F(CLoginSceneVersionParse, WithoutUpdatechipTheResourceVersionStaysEmpty)
{
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, "<R code=\"0\"/>");
    CLoginScene* login = new CLoginScene();
    login->ParseForceUpdateVersion(root);
    EXPECT_EQ(login->GetForceVersionConfig().version, "");
    EXPECT_EQ(login->GetVersionConfig().m_version, "");
    EXPECT_TRUE(login->GetVersionConfig().m_files.empty());
    login->release();
}

// Follows a successful update from the confirmation to the installed file, the stored version and
// the search path.
TEST_F(CLoginSceneTest, ConfirmingInstallsTheRealPackageAndLeavesTheSceneIdle)
{
    CLoginScene* login = boot("version.xml");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetUpdateDialog(), nullptr);
    CDialogUpdateProgressView* dialog = login->GetUpdateDialog();
    EXPECT_TRUE(dialog->IsWaitingConfirm());
    EXPECT_EQ(labelText(dialog->GetNode("label_pkg_size")), "1KB");
    tap(kConfirmButton[0], kConfirmButton[1]);
    EXPECT_FALSE(dialog->IsWaitingConfirm());
    // The dialog going away marks the end of the installation. The local dialog pointer is not
    // used after this, since the node may be gone.
    ASSERT_TRUE(runUntil([&] { return login->GetUpdateDialog() == nullptr; }));
    ASSERT_EQ(requestsTo("/cdn/1.0.1_update.zip").size(), 1u);
    // The text comes from inside the archive, so it proves that the package was unpacked below the
    // writable path and not merely downloaded.
    EXPECT_EQ(fileText(m_writable.file("update/notice.txt")), "resource update 1.0.1 installed");
    EXPECT_EQ(setting("current-version-code"), "1.0.1");
    // Search paths are tried in order. With the writable path first, an updated file wins over one
    // of the same name in a later path.
    EXPECT_EQ(gx::GXFileUtils::sharedFileUtils()->getSearchPaths().front(), m_writable.path());
    frames();
    EXPECT_EQ(signIns(), 0) << "idle: the player signs in with the login button";
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(loginScene(), login);
}

TEST_F(CLoginSceneTest, DecliningClosesTheDialogUnlessTheUpdateIsForced)
{
    CLoginScene* login = boot("version.xml");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetUpdateDialog(), nullptr);
    // Force 0 is what lets the cancel tap below close the dialog. The forced case is tested with
    // version_missing.xml.
    EXPECT_EQ(login->GetUpdateDialog()->GetForce(), 0);
    tap(kCancelButton[0], kCancelButton[1]);
    EXPECT_EQ(login->GetUpdateDialog(), nullptr);
    frames();
    EXPECT_TRUE(requestsTo("/cdn/1.0.1_update.zip").empty());
    EXPECT_EQ(signIns(), 0);
    // Nothing was installed, so no version may be recorded.
    EXPECT_EQ(setting("current-version-code"), "");
}

TEST_F(CLoginSceneTest, AForcedUpdateIgnoresCancelAndAFailedDownloadAsksAgain)
{
    CLoginScene* login = boot("version_missing.xml");
    ASSERT_NE(login, nullptr);
    CDialogUpdateProgressView* dialog = login->GetUpdateDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetForce(), 1);
    EXPECT_EQ(labelText(dialog->GetNode("label_pkg_size")), "2MB");
    tap(kCancelButton[0], kCancelButton[1]);
    EXPECT_EQ(login->GetUpdateDialog(), dialog) << "forced: cancel does nothing";

    tap(kConfirmButton[0], kConfirmButton[1]);
    EXPECT_FALSE(dialog->IsWaitingConfirm());
    // GetNode() yields a plain node, and isEnabled() belongs to the control class.
    auto* confirm = dynamic_cast<gx::extension::GXControl*>(dialog->GetNode("btn_confirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled()) << "off while downloading";
    ASSERT_TRUE(runUntil([&] { return dialog->IsWaitingConfirm(); })) << "the failure shows the confirmation again";
    // The same dialog is used again after the failure, which is why the pointers taken earlier
    // stay usable for the second attempt.
    EXPECT_EQ(login->GetUpdateDialog(), dialog);
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_TRUE(dialog->GetNode("node_confirm_container")->isVisible());
    EXPECT_FALSE(dialog->GetNode("node_update_container")->isVisible());
    EXPECT_EQ(setting("current-version-code"), "");

    // Its retry fetches again.
    tap(kConfirmButton[0], kConfirmButton[1]);
    // Two requests in total: the failed first download and the retry.
    ASSERT_TRUE(runUntil([&] { return requestsTo("/cdn/1.0.1_missing.zip").size() == 2; }));
    ASSERT_TRUE(runUntil([&] { return dialog->IsWaitingConfirm(); }));
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
}

// Unlike a failed download, which asks again, a package that arrives but cannot be unpacked closes
// the dialog. No version is stored and no sign-in follows.
TEST_F(CLoginSceneTest, AnUnpackingFailureClosesTheDialogAndSignsNothingIn)
{
    CLoginScene* login = boot("version_corrupt.xml");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetUpdateDialog(), nullptr);
    tap(kConfirmButton[0], kConfirmButton[1]);
    ASSERT_TRUE(runUntil([&] { return login->GetUpdateDialog() == nullptr; }));
    frames();
    EXPECT_TRUE(requestsTo("/qx_w_login2").empty());
    EXPECT_EQ(signIns(), 0);
    EXPECT_EQ(setting("current-version-code"), "");
}

TEST_F(CLoginSceneTest, NothingUnderTheUpdateDialogGetsATouch)
{
    CLoginScene* login = boot("version.xml");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->GetUpdateDialog(), nullptr);
    // The login button is under the dialog's panel edge; the sign-in it would start does not.
    tap(kLoginButton[0], kLoginButton[1]);
    // A second tap near the corner of the screen, away from the buttons, must neither sign in nor
    // dismiss the dialog.
    tap(2, 2);
    frames();
    EXPECT_EQ(signIns(), 0);
    EXPECT_NE(login->GetUpdateDialog(), nullptr);
}

}  // namespace
