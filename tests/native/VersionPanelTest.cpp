// The version panel's decision table (portable code; no <windows.h>).

#include "portable/VersionPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using vig::CommLibraryInputs;
using vig::EnvInfoProbe;
using vig::VersionPanelLine;

// "hidden", "unchanged" or the text shown.
std::string Describe(const VersionPanelLine& line)
{
    // Visibility comes first, since a hidden line's text doesn't matter. A visible line without
    // text is a case of its own: the control keeps what it already shows.
    if (!line.visible) return "hidden";
    if (!line.text) return "unchanged";
    // Each UTF-16 unit is cut to a char, which is enough because the version texts used here are
    // ASCII.
    return std::string(line.text->begin(), line.text->end());
}

// Each version text is different, so the line shown reveals which field it came from. The add-on
// and agent flags keep their defaults, and the rows that need them set them.
CommLibraryInputs Installed(std::uint32_t generation, std::u16string fileName = u"BDAPI.DLL")
{
    CommLibraryInputs comm;
    comm.generation = generation;
    comm.fileName = std::move(fileName);
    comm.driverKeyPresent = true;
    comm.infoKeyPresent = true;
    comm.bdApiVersion = u"1.5";
    comm.version = u"1.0";
    comm.bdApi2Version = u"2.1";
    comm.bdApi4Version = u"4.2";
    return comm;
}

TEST(VersionPanel, CommunicationLibraryLine)
{
    struct Case {
        const char* what;
        CommLibraryInputs comm;
        std::string line;
    };
    // The inputs are passed by value, so each row changes its own copy and no change reaches the
    // next row.
    auto with = [](CommLibraryInputs comm, auto change) {
        change(comm);
        return comm;
    };
    // A known generation decides which version is shown; with generation 0 the file name decides,
    // in any letter case. The base version is bdApiVersion, or version if that is empty. An add-on
    // appends the base to the generation's own version: 2.1 and 1.5 give "Ver. 2.1 / 1.5", and if
    // one is empty the other stands alone. An agent matters just for generation 4 with the driver
    // key present: the line then needs both the add-on and a base, or it is hidden.
    const Case cases[] = {
        {"generation 3 is hidden", Installed(3), "hidden"},
        {"unknown generation, BDAPI3.DLL", Installed(0, u"BDAPI3.DLL"), "hidden"},
        {"generation 1 shows the base", Installed(1), "Ver. 1.5"},
        {"base falls back to Version", with(Installed(1), [](auto& c) { c.bdApiVersion.clear(); }), "Ver. 1.0"},
        {"no base, always shown, left unchanged",
         with(Installed(1), [](auto& c) { c.bdApiVersion.clear(); c.version.clear(); }), "unchanged"},
        {"no BDAPIInfo key hides", with(Installed(1), [](auto& c) { c.infoKeyPresent = false; }), "hidden"},
        {"generation 2", Installed(2), "Ver. 2.1"},
        {"generation 2 with add-on", with(Installed(2), [](auto& c) { c.addOn = true; }), "Ver. 2.1 / 1.5"},
        {"generation 2 with add-on, no base",
         with(Installed(2), [](auto& c) { c.addOn = true; c.bdApiVersion.clear(); c.version.clear(); }), "Ver. 2.1"},
        {"generation 2 without own version, add-on",
         with(Installed(2), [](auto& c) { c.addOn = true; c.bdApi2Version.clear(); }), "Ver. 1.5"},
        {"generation 2 without own version", with(Installed(2), [](auto& c) { c.bdApi2Version.clear(); }), "unchanged"},
        {"generation 4", Installed(4), "Ver. 4.2"},
        {"generation 5 counts as 4", Installed(5), "Ver. 4.2"},
        {"unknown generation, BDAPI4.DLL in any case", Installed(0, u"bdapi4.dll"), "Ver. 4.2"},
        {"unknown generation, BDAPI2.DLL", Installed(0, u"BDAPI2.DLL"), "Ver. 2.1"},
        {"unknown generation, other file", Installed(0, u"OTHER.DLL"), "Ver. 1.5"},
        {"known generation wins over the file name", Installed(2, u"BDAPI4.DLL"), "Ver. 2.1"},
        {"generation 4 with agent, no add-on", with(Installed(4), [](auto& c) { c.agent = true; }), "hidden"},
        {"generation 4 with agent and add-on",
         with(Installed(4), [](auto& c) { c.agent = true; c.addOn = true; }), "Ver. 4.2 / 1.5"},
        {"generation 4 with agent and add-on, no base",
         with(Installed(4), [](auto& c) { c.agent = true; c.addOn = true; c.bdApiVersion.clear(); c.version.clear(); }),
         "hidden"},
        {"agent without the driver key counts as none",
         with(Installed(4), [](auto& c) { c.agent = true; c.driverKeyPresent = false; }), "Ver. 4.2"},
        {"generation 4 without own version, no add-on",
         with(Installed(4), [](auto& c) { c.bdApi4Version.clear(); }), "unchanged"},
        {"generation 2 with agent is not affected", with(Installed(2), [](auto& c) { c.agent = true; }), "Ver. 2.1"},
    };
    // The row's description is printed on failure, because the inputs have no printable form of
    // their own.
    for (const Case& c : cases) EXPECT_EQ(Describe(vig::DecideCommLibraryLine(c.comm)), c.line) << c.what;
}

TEST(VersionPanel, OtherLinesAndEnvironmentControls)
{
    vig::VersionPanelInputs inputs;
    // The launcher version is not set at all and the library version is set to an empty text; both
    // must leave their line visible and unchanged, not blank it.
    inputs.driverVersion = u"5.00";
    inputs.libraryVersion = u"";
    inputs.srcvVersion = u"2.0.0.1";
    inputs.comm = Installed(4);
    auto decision = vig::DecideVersionPanel(inputs);
    EXPECT_EQ(Describe(decision.driver), "Ver. 5.00");
    EXPECT_EQ(Describe(decision.launcher), "unchanged");
    EXPECT_EQ(Describe(decision.library), "unchanged");
    EXPECT_EQ(Describe(decision.srcv), "Ver. 2.0.0.1");
    EXPECT_FALSE(decision.envControlsVisible);

    // The "N_SRCV" line goes with a third-generation library file, whatever the generation says.
    inputs.comm = Installed(4, u"bdapi3.dll");
    // The communication line trusts a known generation over the file name, but this line goes by
    // the file name: generation 4 doesn't save it from being hidden.
    EXPECT_EQ(Describe(vig::DecideVersionPanel(inputs).srcv), "hidden");

    // The controls need two things at once: the file is BDAPI.DLL, in any letter case, and the
    // probe found that it lacks the information. A library that could not be loaded proves
    // nothing, so NotLoaded keeps them hidden just as HasEnvInfo does.
    struct Case {
        std::u16string file;
        EnvInfoProbe probe;
        bool shown;
    } cases[] = {
        {u"BDAPI.DLL", EnvInfoProbe::LacksEnvInfo, true},
        {u"bdapi.dll", EnvInfoProbe::LacksEnvInfo, true},
        {u"BDAPI.DLL", EnvInfoProbe::HasEnvInfo, false},
        {u"BDAPI.DLL", EnvInfoProbe::NotLoaded, false},
        {u"BDAPI4.DLL", EnvInfoProbe::LacksEnvInfo, false},
    };
    for (const Case& c : cases) {
        inputs.comm = Installed(1, c.file);
        // The probe result is set after the assignment above, which replaces the whole structure
        // and would wipe it out.
        inputs.comm.envInfo = c.probe;
        EXPECT_EQ(vig::DecideVersionPanel(inputs).envControlsVisible, c.shown)
            << std::string(c.file.begin(), c.file.end()) << " " << static_cast<int>(c.probe);
    }
}

} // namespace
