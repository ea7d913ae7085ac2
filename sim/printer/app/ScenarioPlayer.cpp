/*
 * Runs a scenario's lines on a thread of its own, passing each to RunCommand and carrying out what
 * the result leaves to the caller: logging, waiting and quitting. The constructor starts the
 * thread and the destructor sets m_stop and joins it. The world mutex is held only while a command
 * changes the printers, so logging and waits do not hold up other users of the model.
 */
#include "ScenarioPlayer.h"

#include "../control/ControlRunner.h"

namespace vigsim::printer {

ScenarioPlayer::ScenarioPlayer(SimWorld& world, Scenario scenario, bool loop, std::function<void()> quit)
    : m_world(world), m_scenario(std::move(scenario)), m_loop(loop), m_quit(std::move(quit))
{
    m_thread = std::thread([this] { Run(); });
}

ScenarioPlayer::~ScenarioPlayer()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void ScenarioPlayer::Run()
{
    const std::string source = "scenario " + m_scenario.name;
    m_world.log.Event(source, "starts (" + std::to_string(m_scenario.lines.size()) + " commands, " +
                                  std::to_string(m_scenario.totalWaitMs / 1000) + " s a pass)");
    do {
        // Made anew for each pass, so a looped scenario starts again on printer 0 even if its last
        // pass ended on another.
        ControlContext context;
        for (const ScenarioLine& line : m_scenario.lines) {
            if (m_stop || m_world.stopping) break;
            ControlResult result;
            {
                std::lock_guard lock(m_world.mutex);
                result = RunCommand(m_world.printers, context, line.text);
            }
            // A command is logged by its output ("say" shows only its text), else by itself; waits are not logged.
            const std::string where = std::to_string(line.number) + ": ";
            if (!result.ok) m_world.log.Event(source, where + line.text + " -> error: " + result.error);
            else if (result.waitMs == 0 && result.lines.empty()) m_world.log.Event(source, where + line.text);
            for (const std::string& output : result.lines) m_world.log.Event(source, output);
            if (result.quit) {
                // Runs on the player's own thread, so it must not destroy the player: the
                // destructor would then join the thread from itself.
                m_quit();
                m_stop = true;
            }
            if (result.waitMs > 0 && !SleepUnless(m_stop, std::chrono::milliseconds(result.waitMs))) break;
        }
    } while (m_loop && !m_stop && !m_world.stopping);
    m_world.log.Event(source, m_stop ? "stopped" : "finished");
    m_finished = true;
}

} // namespace vigsim::printer
