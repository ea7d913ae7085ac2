#pragma once
// Plays a checked scenario on its own thread, once or in a loop.

#include "../control/Scenario.h"
#include "../server/SimWorld.h"

#include <atomic>
#include <functional>
#include <thread>

namespace vigsim::printer {

class ScenarioPlayer {
public:
    // quit: what the scenario's "quit" command does.
    ScenarioPlayer(SimWorld& world, Scenario scenario, bool loop, std::function<void()> quit);
    ~ScenarioPlayer();  // stops and waits
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;

    bool Finished() const { return m_finished; }

private:
    void Run();

    SimWorld& m_world;
    Scenario m_scenario;
    bool m_loop;
    std::function<void()> m_quit;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

} // namespace vigsim::printer
