// The view composite on the status window's dialog: what each dialog type shows and enables, the
// stacked height, the title, the button pair and the system menu, and a picture of each layout in
// both languages.

#include "ViewsTestSupport.h"

#include "GaugeTestSupport.h"
#include "Screenshot.h"

#include "win/MessagePump.h"
#include "win/Window.h"

#include "StatusWindowIds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using viewtest::StyleVisible;

// One control of each view, standing for the view.
struct Representative {
    const char* view;
    int id;
};
// The order is a contract: the shown and enabled columns of the type test are read with the same
// index as this table, so a new or moved entry needs its column moved as well.
constexpr Representative kViews[] = {
    {"status", IDC_SW_STATUS_MESSAGE}, {"progress", IDC_SW_STOP_BUTTON}, {"support", IDC_SW_SUPPORT_BUTTON},
    {"ink tank", IDC_SW_INK_METER_1},  {"button", IDOK},                 {"tip", IDC_SW_TIPS_BUTTON},
};

// The window's height for the views shown: what the template gives each view's band.
int StackedHeight(vig::CDialogView& views)
{
    // Adds up the bands of the shown views, then the dialog frame at top and bottom and one
    // caption. A hidden view adds nothing, which is why the expected height differs between the
    // layouts.
    int height = 0;
    for (vig::CDialogViewBase* view : std::initializer_list<vig::CDialogViewBase*>{
             &views.StatusView(), &views.ProgressView(), &views.SupportView(), &views.InkTankView(),
             &views.ButtonView(), &views.TipView()}) {
        int width = 0;
        int viewHeight = 0;
        view->GetSize(width, viewHeight);
        if (view->IsShown()) height += viewHeight;
    }
    return height + 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
}

class DialogType : public testing::Test {
protected:
    void SetUp() override
    {
        m_dialog = std::make_unique<viewtest::ViewsDialog>(viewtest::LoadedModules().english);
        // A fatal failure here keeps the test body from running on a dialog that was not created.
        ASSERT_TRUE(m_dialog->Ready());
    }
    vig::CDialogView& Views() { return m_dialog->Views(); }
    HWND Window() const { return m_dialog->Handle(); }

    std::unique_ptr<viewtest::ViewsDialog> m_dialog;
};

TEST_F(DialogType, EachTypeShowsAndEnablesItsViewsAndTheWindowFitsThem)
{
    // The columns follow kViews: status, progress, support, ink tank, button, tip. Type 4 keeps
    // the views of type 3 marked as shown but disables all six. The cases run in turn on one
    // dialog, so each also tests the change from the type before it.
    const struct {
        int type;
        bool shown[6];
        bool enabled[6];
    } cases[] = {
        {1, {true, false, true, true, true, false}, {true, false, true, true, true, false}},
        {2, {true, false, true, true, true, false}, {true, false, true, true, true, false}},
        {3, {false, true, true, true, false, true}, {false, true, true, true, false, true}},
        {4, {false, true, true, true, false, true}, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        Views().ChangeDialogType(c.type);
        for (int v = 0; v < 6; ++v) {
            const HWND control = m_dialog->Item(kViews[v].id);
            // This has to look at the control's own visible style. For type 4 the window itself is
            // hidden, and IsWindowVisible would then report its children as invisible too.
            EXPECT_EQ(StyleVisible(control), c.shown[v]) << "type " << c.type << ", " << kViews[v].view;
            EXPECT_EQ(::IsWindowEnabled(control) != FALSE, c.enabled[v]) << "type " << c.type << ", " << kViews[v].view;
        }
        const RECT window = vig::Window(Window()).ScreenRect();
        EXPECT_EQ(window.bottom - window.top, StackedHeight(Views())) << "type " << c.type;
        EXPECT_EQ(Views().Height(), window.bottom - window.top) << "type " << c.type;
        // Type 4 hides the window; the others bring it up.
        EXPECT_EQ(StyleVisible(Window()), c.type != 4) << "type " << c.type;
    }
}

// ChangeDialogType returns the type that was set before the call: 0 on a new dialog, then 3 for
// the repeated 3, and 3 again when 1 replaces it. The refused 7 also returns the current type, 1,
// and leaves it in place.
TEST_F(DialogType, TheSameTypeTwiceChangesNothing)
{
    EXPECT_EQ(Views().ChangeDialogType(3), 0);
    const RECT before = vig::Window(Window()).ScreenRect();
    // A title set by hand shows whether the second call writes one: any new title would overwrite
    // the marker.
    vig::Window(Window()).SetText(L"marker");
    EXPECT_EQ(Views().ChangeDialogType(3), 3);
    EXPECT_EQ(vig::Window(Window()).Text(), L"marker") << "no new title";
    const RECT after = vig::Window(Window()).ScreenRect();
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << "no restack";
    EXPECT_EQ(Views().ChangeDialogType(1), 3);
    EXPECT_EQ(Views().ChangeDialogType(7), 1) << "an unknown type is refused";
    EXPECT_EQ(Views().DialogType(), 1);
}

// The title's form depends on the type. Type 2 puts fixed English text before the printer's name,
// while type 3 joins printer and port with a dash.
TEST_F(DialogType, TheTitleNamesThePrinterOrThePrinterAndPort)
{
    Views().ChangeDialogType(2);
    EXPECT_EQ(vig::Window(Window()).Text(), std::wstring(L"Printer Status : ") + viewtest::kPrinter);
    Views().ChangeDialogType(3);
    EXPECT_EQ(vig::Window(Window()).Text(), std::wstring(viewtest::kPrinter) + L" - " + viewtest::kPort);
}

TEST_F(DialogType, TheDetailLayoutShowsCloseForAStopAndTheSystemMenuFollows)
{
    Views().ChangeDialogType(1);
    // Main button 1601 is the stop. The same status object is used in both layouts, so the change
    // to 1600 below comes from the layout and not from the status.
    const auto stop = viewtest::MakeStatus({.mainButton = 1601});
    Views().SetViewStatus(stop.get(), nullptr);
    EXPECT_EQ(Views().MainButton(), 1601);
    EXPECT_EQ(vig::Window(m_dialog->Item(IDOK)).Text(), L"Cancel Printing");
    EXPECT_FALSE(viewtest::MenuItemEnabled(Window(), SC_CLOSE)) << "the pop-up layout cannot be closed while it stops";
    EXPECT_FALSE(viewtest::MenuItemEnabled(Window(), SC_MINIMIZE));
    EXPECT_EQ(::GetWindowLongPtrW(Window(), GWL_STYLE) & WS_MINIMIZEBOX, 0);

    // Switching to the detail layout turns the stop into close at once, and so does its next status.
    Views().ChangeDialogType(2);
    EXPECT_EQ(Views().MainButton(), 1600);
    // The change of type has already replaced the button. Sending the stop again checks that a
    // later status does not bring 1601 back while type 2 is set.
    Views().SetViewStatus(stop.get(), nullptr);
    EXPECT_EQ(Views().MainButton(), 1600);
    EXPECT_EQ(vig::Window(m_dialog->Item(IDOK)).Text(), L"Close");
    EXPECT_TRUE(StyleVisible(m_dialog->Item(IDOK)));
    EXPECT_TRUE(viewtest::MenuItemEnabled(Window(), SC_CLOSE));

    // An ink cancel with a reset command becomes close too; the sub button stays.
    const auto inkCancel = viewtest::MakeStatus({.mainButton = 1606, .subButton = 1608, .value = 1});
    Views().SetViewStatus(inkCancel.get(), nullptr);
    EXPECT_EQ(Views().MainButton(), 1600);
    EXPECT_EQ(Views().SubButton(), 1608);
    EXPECT_EQ(vig::Window(m_dialog->Item(IDC_SW_SUB_BUTTON)).Text(), L"Back");
    EXPECT_TRUE(StyleVisible(m_dialog->Item(IDC_SW_SUB_BUTTON)));

    // The printing layouts grey Close and offer Minimize with a minimize box.
    Views().ChangeDialogType(3);
    EXPECT_FALSE(viewtest::MenuItemEnabled(Window(), SC_CLOSE));
    EXPECT_TRUE(viewtest::MenuItemEnabled(Window(), SC_MINIMIZE));
    EXPECT_NE(::GetWindowLongPtrW(Window(), GWL_STYLE) & WS_MINIMIZEBOX, 0);
    EXPECT_FALSE(StyleVisible(m_dialog->Item(IDOK)));
}

TEST_F(DialogType, AMinimizedPrintingWindowShowsThePercentDoneInItsTitle)
{
    Views().ChangeDialogType(3);
    // The plain title is kept before minimizing, as both expectations below are built from it.
    const std::wstring title = Views().Title();
    ::ShowWindow(Window(), SW_MINIMIZE);
    ASSERT_TRUE(::IsIconic(Window()));

    // 3 of 12 pages gives 3 * 100 / 12 = 25, which appears in brackets in front of the title.
    const vig::CProgressInfo job = viewtest::MakeJob({.done = 3, .total = 12});
    Views().SetViewStatus(nullptr, &job);
    EXPECT_EQ(vig::Window(Window()).Text(), L"(25%) " + title);

    // With a total of 0 there is no percentage to work out: the prefix disappears, and the bar
    // falls back to the range 0 to 100 with its position at 0.
    const vig::CProgressInfo noTotal = viewtest::MakeJob({.done = 3, .total = 0});
    Views().SetViewStatus(nullptr, &noTotal);
    EXPECT_EQ(vig::Window(Window()).Text(), title);
    const vig::CProgressBar& bar = Views().ProgressView().Bar();
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Pos(), 0);

    // Switching type restores the window.
    Views().ChangeDialogType(2);
    EXPECT_FALSE(::IsIconic(Window()));
}

// Pictures of the layouts in both languages, with every text in place; a person looks at them.
class Layouts : public testing::TestWithParam<const char*> {};

TEST_P(Layouts, PicturesOfEachLayout)
{
    // Only "de" selects the German module; any other value gets the English one.
    const std::string language = GetParam();
    const viewtest::Modules& modules = viewtest::LoadedModules();
    viewtest::ViewsDialog dialog(language == "de" ? modules.german : modules.english);
    ASSERT_TRUE(dialog.Ready());
    vig::CDialogView& views = dialog.Views();

    // One status and one job serve all layouts, so pictures of the same language differ by layout
    // alone. The long document name and the filled-in counts give the texts something to show.
    const auto status = viewtest::MakeStatus({.statusNo = 6, .titleId = 1102, .detailId = 1102, .mainButton = 1600,
                                              .subButton = 1605, .troubleType = 2, .pictureGroup = 512,
                                              .animatedIcon = 820});
    const vig::CProgressInfo job = viewtest::MakeJob({.document = L"Annual financial statement with appendices 2024.docx",
                                                      .done = 5, .total = 12, .sheetsDone = 5, .sheetsAll = 12,
                                                      .remainKnown = true, .remainSeconds = 150});
    const struct {
        int type;
        const char* name;
    } layouts[] = {{1, "popup"}, {2, "detail"}, {3, "progress"}};
    // Type 3 has to stay last, because the folded picture after the loop is taken from the layout
    // the loop ends with.
    for (const auto& layout : layouts) {
        views.ChangeDialogType(layout.type);
        views.SetViewStatus(status.get(), &job);
        // Messages have to be handled for a moment so that the controls paint themselves before
        // the picture is taken.
        vig::PumpMessagesFor(300);
        std::string error;
        const std::string file = std::string(layout.name) + "-" + language + ".png";
        // Widening the name character by character is enough because its parts are plain ASCII.
        const std::wstring saved = vigtest::SaveScreenshot(std::wstring(file.begin(), file.end()), error);
        // A picture that was not saved is a failure only if an output directory is set. Without
        // one the test still walks through the layouts.
        EXPECT_FALSE(saved.empty() && !vigtest::TestOutputDir().empty()) << error;
    }
    // The printing layout with the tips folded.
    views.OnTipBtn();
    vig::PumpMessagesFor(300);
    std::string error;
    const std::string file = "progress-folded-" + language + ".png";
    vigtest::SaveScreenshot(std::wstring(file.begin(), file.end()), error);
    // The second press unfolds the tips again. The folding is stored and read by the next dialog,
    // so leaving it folded would change how a later test starts.
    views.OnTipBtn();
}

// The names under the gauges come from the window's module, in its language.
TEST_P(Layouts, TheInkNamesUnderTheGaugesAreTheModulesOwn)
{
    const std::string language = GetParam();
    const viewtest::Modules& modules = viewtest::LoadedModules();
    viewtest::ViewsDialog dialog(language == "de" ? modules.german : modules.english);
    ASSERT_TRUE(dialog.Ready());
    dialog.Views().ChangeDialogType(2);
    const std::wstring black = language == "de" ? L"Schwarz" : L"Black";
    int named = 0;
    for (const int id : vig::kIdcInkLabels) {
        const vig::Window label(dialog.Item(id));
        if (!label.IsVisible()) continue;
        EXPECT_FALSE(label.Text().empty()) << "label " << id;
        named += !label.Text().empty();
    }
    EXPECT_GT(named, 0);
    EXPECT_EQ(vig::Window(dialog.Item(vig::kIdcInkLabels[0])).Text(), black);
}

// The two values make two instances, numbered 0 for English and 1 for German in the test's name.
INSTANTIATE_TEST_SUITE_P(Languages, Layouts, testing::Values("en", "de"));

} // namespace
