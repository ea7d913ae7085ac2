/*
 * Turns values gathered beforehand into show-or-hide decisions, without system calls or shared
 * state. DecideVersionPanel passes the plain versions through Shown and leaves the communication
 * library to DecideCommLibraryLine, which first classifies that library and then picks among its
 * version values. The result of one line never influences another, though two of them look at the
 * same file name.
 */
#include "portable/VersionPanel.h"

#include "portable/Text.h"

namespace vig {

namespace {

VersionPanelLine Shown(const std::optional<std::u16string>& version)
{
    VersionPanelLine line;
    // An absent or empty version still gives a visible line, only without text, so hiding has to
    // go through Hidden.
    if (version && !version->empty()) line.text = u"Ver. " + *version;
    return line;
}

VersionPanelLine Hidden()
{
    VersionPanelLine line;
    line.visible = false;
    return line;
}

} // namespace

CommGeneration ClassifyCommLibrary(std::uint32_t generation, std::u16string_view fileName) noexcept
{
    const bool unknown = generation == 0;
    // The name counts only while the generation is 0: generation 2 with "BDAPI4.DLL" gives Gen2, 0
    // with that name gives Gen4. Values above 4 are Gen4 too; 1, or 0 with another name, falls
    // through to Gen1.
    if (generation >= 4 || (unknown && EqualsNoCase(fileName, u"BDAPI4.DLL"))) return CommGeneration::Gen4;
    if (generation == 2 || (unknown && EqualsNoCase(fileName, u"BDAPI2.DLL"))) return CommGeneration::Gen2;
    if (generation == 3 || (unknown && EqualsNoCase(fileName, u"BDAPI3.DLL"))) return CommGeneration::Gen3;
    return CommGeneration::Gen1;
}

VersionPanelLine DecideCommLibraryLine(const CommLibraryInputs& comm)
{
    const CommGeneration generation = ClassifyCommLibrary(comm.generation, comm.fileName);
    if (generation == CommGeneration::Gen3) return Hidden();

    // With a sharing agent a newest-generation library is shown only for the network add-on, and
    // then only when the installation reports a version.
    bool always = true;
    if (generation == CommGeneration::Gen4 && comm.driverKeyPresent && comm.agent) {
        if (!comm.addOn) return Hidden();
        always = false;
    }
    if (!comm.infoKeyPresent) return Hidden();
    const std::u16string& base = comm.bdApiVersion.empty() ? comm.version : comm.bdApiVersion;
    if (base.empty() && !always) return Hidden();

    std::u16string text;
    if (generation == CommGeneration::Gen1) {
        text = base;
    } else {
        // With own "4.1" and base "2.0" the add-on gives "4.1 / 2.0", and without it "4.1". If own
        // is empty and there is no add-on, text stays empty and Shown leaves the dialog's text.
        const std::u16string& own = generation == CommGeneration::Gen4 ? comm.bdApi4Version : comm.bdApi2Version;
        if (!own.empty())
            text = comm.addOn && !base.empty() ? own + u" / " + base : own;
        else if (comm.addOn)
            text = base;
    }
    return Shown(text);
}

VersionPanelDecision DecideVersionPanel(const VersionPanelInputs& inputs)
{
    VersionPanelDecision decision;
    decision.driver = Shown(inputs.driverVersion);
    decision.launcher = Shown(inputs.launcherVersion);
    decision.library = Shown(inputs.libraryVersion);
    decision.commLibrary = DecideCommLibraryLine(inputs.comm);
    decision.srcv = EqualsNoCase(inputs.comm.fileName, u"BDAPI3.DLL") ? Hidden() : Shown(inputs.srcvVersion);
    decision.envControlsVisible =
        EqualsNoCase(inputs.comm.fileName, u"BDAPI.DLL") && inputs.comm.envInfo == EnvInfoProbe::LacksEnvInfo;
    return decision;
}

} // namespace vig
