#pragma once
// Runs control commands for every source (standard input, control connections) and owns what they
// start: the scenario being played and the request to quit.

#include "ScenarioPlayer.h"

#include "../control/ControlRunner.h"
#include "../server/SimWorld.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace vigsim::printer {

class Console {
public:
    explicit Console(SimWorld& world) : m_world(world) {}
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs one line; "play", "stop" and "quit" take effect here. A "wait" is left to the caller.
    ControlResult Execute(ControlContext& context, std::string_view line);
    bool Play(const std::string& path, bool loop, std::string& error);
    void Quit();
    void WaitForQuit();

private:
    SimWorld& m_world;
    std::mutex m_playMutex;
    std::unique_ptr<ScenarioPlayer> m_player;
    std::mutex m_quitMutex;
    std::condition_variable m_quitSignal;
};

} // namespace vigsim::printer
