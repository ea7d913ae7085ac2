#pragma once
// One printer's address on the binding, the choice of one of its channels and one open handle.

#include "comm/CBdApi.h"
#include "comm/portable/ChannelList.h"

#include <string>
#include <vector>

namespace vig {

class CBdApiChannel : public CBdApi {
public:
    // kind: 1 printer name, 0 port name. A channel other than 0 is selected at once.
    CBdApiChannel(int kind, const wchar_t* name, DWORD channel = 0, WORD requiredMode = 0);

    static DWORD EnumStatusChannel(int index) { return StatusChannelAt(index); }

    // 1 when a list with at least one entry was had, else 0.
    int BDGetAvailableChannel();
    // 1 selected, 0 not selectable, -1 a channel is open here or no list can be had.
    int SelectChannel(DWORD channel, WORD requiredMode);
    // The status channel table's first channel with the status bit; 0 when none.
    DWORD SelectStatusChannel();
    // Opens the selected channel; the handle, or 0 when none is selected.
    int OpenChannel();
    void CloseChannel();

    bool IsSelected() const { return m_bSelected; }
    const ChannelEntry& Selected() const { return m_Selected; }
    int ChannelHandle() const { return m_hChannel; }
    int Kind() const { return m_iKind; }
    const std::wstring& Name() const { return m_szName; }

private:
    int m_iKind = kAddressByPrinter;
    std::wstring m_szName;
    bool m_bHasName = false;
    // This object's copy of the binding's list, which other threads may drop and fetch anew.
    std::vector<BYTE> m_ChannelList;
    int m_iChannelCount = -1;
    bool m_bSelected = false;
    ChannelEntry m_Selected;
    int m_hChannel = -1;
};

} // namespace vig
