#include "progress/ReleasedMeters.h"

#include "win/CCsLock.h"

#include <vector>

namespace vig {

namespace {

class ReleasedMeters {
public:
    // At process end the threads are gone or going; joining them here, under the loader lock,
    // could wait for ever. The process takes the memory back.
    ~ReleasedMeters()
    {
        for (std::unique_ptr<CProgressMeter>& meter : m_Meters) static_cast<void>(meter.release());
    }

    void Keep(std::unique_ptr<CProgressMeter> meter)
    {
        CCsHold hold(m_csLock);
        if (!m_bPinned) {
            HMODULE self = nullptr;
            m_bPinned = ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                             reinterpret_cast<LPCWSTR>(&KeepUntilDone), &self) != FALSE;
        }
        std::erase_if(m_Meters, [](const std::unique_ptr<CProgressMeter>& kept) { return !kept->IsFollowing(); });
        m_Meters.push_back(std::move(meter));
    }

private:
    CCsLock m_csLock;
    bool m_bPinned = false;
    std::vector<std::unique_ptr<CProgressMeter>> m_Meters;
};

} // namespace

void KeepUntilDone(std::unique_ptr<CProgressMeter> meter)
{
    static ReleasedMeters meters;
    meters.Keep(std::move(meter));
}

} // namespace vig
