#include "comm/CBdApiChannel.h"

#include "trace/TraceScope.h"

namespace vig {

CBdApiChannel::CBdApiChannel(int kind, const wchar_t* name, DWORD channel, WORD requiredMode)
{
    if (!IsEnable() || (kind != kAddressByPort && kind != kAddressByPrinter)) return;
    m_iKind = kind;
    if (name) {
        m_szName = name;
        m_bHasName = true;
    }
    // Channel 0 means that the caller selects later. The result is not passed on; a failed
    // selection shows when OpenChannel returns 0.
    if (channel != 0) SelectChannel(channel, requiredMode);
}

int CBdApiChannel::BDGetAvailableChannel()
{
    TraceScope trace(L"CBdApiChannel::BDGetAvailableChannel");
    const int count =
        Base() ? Base()->BDGetAvailableChannel(m_iKind, m_bHasName ? m_szName.c_str() : nullptr, &m_ChannelList) : -1;
    if (count <= 0) {
        m_ChannelList.clear();
        m_iChannelCount = -1;
        return 0;
    }
    m_iChannelCount = count;
    if (TraceScope::IsOn()) {
        ChannelEntry entry;
        for (int i = 0; i < count; ++i)
            if (ReadChannelEntry(m_ChannelList.data(), m_ChannelList.size(), count, i, entry))
                trace.Print(L"Channel = %#x, Mode = %#x\n", entry.dwChannel, entry.wMode);
    }
    return 1;
}

int CBdApiChannel::SelectChannel(DWORD channel, WORD requiredMode)
{
    TraceScope trace(L"CBdApiChannel::SelectChannel");
    trace.Print(L"SelChannel = %#x, SelMode = %#x\n", channel, requiredMode);
    if (m_hChannel >= 0) return -1;
    if (m_iChannelCount <= 0 && BDGetAvailableChannel() == 0) {
        m_bSelected = false;
        trace.Print(L"failed BDGetAvailableChannel()\n");
        return -1;
    }
    m_Selected = ChannelEntry{};
    ChannelEntry entry;
    for (int i = 0; i < m_iChannelCount; ++i) {
        if (!ReadChannelEntry(m_ChannelList.data(), m_ChannelList.size(), m_iChannelCount, i, entry)) break;
        if (entry.dwChannel != channel) continue;
        if ((entry.wMode & requiredMode) == requiredMode) m_Selected = entry;
        break;
    }
    trace.Print(L"result get channel: Channel = %#x, Mode = %#x\n", m_Selected.dwChannel, m_Selected.wMode);
    m_bSelected = m_Selected.dwChannel == channel && channel != 0;
    return m_bSelected ? 1 : 0;
}

// Tries the candidates in the order of EnumStatusChannel, whose 0 ends them. While a channel is
// open each attempt is refused, so the result is 0.
DWORD CBdApiChannel::SelectStatusChannel()
{
    for (int index = 0;; ++index) {
        const DWORD channel = EnumStatusChannel(index);
        if (channel == 0) return 0;
        if (SelectChannel(channel, kModeStatus) > 0) return channel;
    }
}

int CBdApiChannel::OpenChannel()
{
    TraceScope trace(L"CBdApiChannel::OpenChannel");
    if (!m_bSelected || !Base()) return 0;
    m_hChannel = Base()->BDOpenChannel(m_iKind, m_bHasName ? m_szName.c_str() : nullptr, m_Selected.dwChannel);
    trace.Print(L"m_hChannel : %d\n", m_hChannel);
    return m_hChannel;
}

void CBdApiChannel::CloseChannel()
{
    if (m_hChannel < 0) return;
    BDCloseChannel(m_hChannel);
    // A second CloseChannel then does nothing, and SelectChannel accepts a new choice.
    m_hChannel = -1;
}

} // namespace vig
