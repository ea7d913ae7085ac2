/*
 * Executes a command line in two steps: RunCommand works on the printers under the world's mutex,
 * then the flags in its result start or stop a scenario or ask for the end. m_playMutex guards the
 * player, and m_quitMutex pairs the stopping flag with the signal that WaitForQuit sleeps on.
 */
#include "Console.h"

#include <fstream>
#include <sstream>

namespace vigsim::printer {

// The player's callback calls Quit on this object, so the player goes while the other members
// still exist.
Console::~Console()
{
    std::lock_guard lock(m_playMutex);
    m_player.reset();
}

ControlResult Console::Execute(ControlContext& context, std::string_view line)
{
    ControlResult result;
    {
        // Released before the flags are acted on, because Play locks this mutex again.
        std::lock_guard lock(m_world.mutex);
        result = RunCommand(m_world.printers, context, line);
    }
    if (!result.ok) return result;
    if (result.stopPlaying) {
        std::lock_guard lock(m_playMutex);
        result.lines.push_back(m_player && !m_player->Finished() ? "scenario stopped" : "no scenario is playing");
        m_player.reset();
    }
    if (result.play) {
        std::string error;
        if (!Play(*result.play, false, error)) {
            result.ok = false;
            result.error = error;
        }
    }
    if (result.quit) Quit();
    return result;
}

bool Console::Play(const std::string& path, bool loop, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    // The extra byte keeps a file above the limit longer than kMaxScenarioBytes even after the
    // cut.
    std::string text(kMaxScenarioBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    Scenario scenario;
    {
        std::lock_guard lock(m_world.mutex);
        const std::size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!LoadScenario(name, text, m_world.printers, scenario, error)) return false;
    }
    std::lock_guard lock(m_playMutex);
    m_player.reset();
    m_player = std::make_unique<ScenarioPlayer>(m_world, std::move(scenario), loop, [this] { Quit(); });
    return true;
}

void Console::Quit()
{
    {
        std::lock_guard lock(m_quitMutex);
        // Set under the mutex, so the change cannot fall between a waiter's check and its sleep
        // and lose the wake-up.
        m_world.stopping = true;
    }
    m_quitSignal.notify_all();
}

void Console::WaitForQuit()
{
    std::unique_lock lock(m_quitMutex);
    m_quitSignal.wait(lock, [this] { return m_world.stopping.load(); });
}

} // namespace vigsim::printer
