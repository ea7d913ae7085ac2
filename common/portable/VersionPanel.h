#pragma once
// The version lines of the status window's version dialog: which are shown and what they say.
// Portable decision logic; VersionPanelSource gathers its inputs from the system.

#include <cstdint>
#include <optional>
#include <string>

namespace vig {

// What loading the communication library by its plain name found ("BDAPI.DLL" only).
enum class EnvInfoProbe { NotProbed, NotLoaded, HasEnvInfo, LacksEnvInfo };

struct CommLibraryInputs {
    std::uint32_t generation = 0;       // communication library generation of the driver; 0 unknown
    std::u16string fileName = u"BDAPI.DLL"; // the driver key's "BDAPI32"
    bool driverKeyPresent = false;
    bool agent = false;                 // "SAgentType" non-zero
    bool addOn = false;                 // "ADDNETWORK_NAME" non-empty
    bool infoKeyPresent = false;        // "Software\NORVA\BDAPIInfo" could be opened
    std::u16string bdApiVersion;        // "BDAPIVersion"
    std::u16string version;             // "Version"
    std::u16string bdApi2Version;       // "BDAPI2Version"
    std::u16string bdApi4Version;       // "BDAPI4Version"
    EnvInfoProbe envInfo = EnvInfoProbe::NotProbed;
};

// Each version is absent when its source is missing (the line then keeps the dialog's own text).
struct VersionPanelInputs {
    std::optional<std::u16string> driverVersion;   // model section's "NVWVER"
    std::optional<std::u16string> launcherVersion; // product version of the launcher program
    std::optional<std::u16string> libraryVersion;  // product version of this library's file
    std::optional<std::u16string> srcvVersion;     // product version of the program named by "N_SRCV"
    CommLibraryInputs comm;
};

struct VersionPanelLine {
    bool visible = true;               // false hides the value and its label
    std::optional<std::u16string> text; // "Ver. " + version; absent leaves the template's text
};

struct VersionPanelDecision {
    VersionPanelLine driver;
    VersionPanelLine launcher;
    VersionPanelLine library;
    VersionPanelLine commLibrary;
    VersionPanelLine srcv;
    bool envControlsVisible = false; // the two further controls for an old "BDAPI.DLL"
};

enum class CommGeneration { Gen1 = 1, Gen2 = 2, Gen3 = 3, Gen4 = 4 };

// From the driver's generation, or from the library file's name when the generation is unknown.
CommGeneration ClassifyCommLibrary(std::uint32_t generation, std::u16string_view fileName) noexcept;

VersionPanelLine DecideCommLibraryLine(const CommLibraryInputs& comm);
VersionPanelDecision DecideVersionPanel(const VersionPanelInputs& inputs);

} // namespace vig
