// A communication library for the one-shot status query's tests, with the seven functions the
// query uses. It answers from a script of words in the environment variable VIG_QUERY_FAKE, read at
// each call, and appends each call's name and ";" to VIG_QUERY_FAKE_CALLS:
//   deviceid-zero   BDGetDeviceID answers 0 at once, without asking for a buffer
//   deviceid-long   the second BDGetDeviceID claims 4096 bytes more than it wrote
//   init-fail       BDInitialize answers -1
//   channels-count  BDGetAvailableChannel answers a count without a buffer
//   status-count    BDGetStatus answers a count without a buffer
//   status-huge     BDGetStatus asks for 0xFFFFFF00 bytes
//   status-long     the second BDGetStatus claims 100 bytes more than the buffer holds
//   status-fail     the second BDGetStatus fails with -9
// Otherwise: device ID kDeviceId, one channel 0x4 with mode 0x4, handle 7, reply kReply.

#include <windows.h>

#include <cstring>
#include <string>

namespace {

constexpr char kDeviceId[] = "MFG:NORVA;MDL:FAKE-1;";
constexpr char kReply[] = "FAKE STATUS";
constexpr BYTE kChannelList[] = {0x04, 0, 0, 0, 0x04, 0, 0, 0};
constexpr int kHandle = 7;
constexpr int kMoreData = -4;

bool Scripted(const char* word)
{
    char script[256] = {};
    const DWORD length = ::GetEnvironmentVariableA("VIG_QUERY_FAKE", script, sizeof script);
    if (length == 0 || length >= sizeof script) return false;
    const std::string padded = " " + std::string(script) + " ";
    return padded.find(" " + std::string(word) + " ") != std::string::npos;
}

void Note(const char* call)
{
    char calls[1024] = {};
    const DWORD length = ::GetEnvironmentVariableA("VIG_QUERY_FAKE_CALLS", calls, sizeof calls);
    const std::string text = (length < sizeof calls ? std::string(calls, length) : std::string()) + call + ";";
    ::SetEnvironmentVariableA("VIG_QUERY_FAKE_CALLS", text.c_str());
}

// The size protocol: -4 and the size without a big enough buffer, else the bytes and `answer`.
int Answer(const void* bytes, DWORD count, void* buffer, DWORD* size, int answer)
{
    if (!size) return -2;
    if (!buffer || *size < count) {
        *size = count;
        return kMoreData;
    }
    std::memcpy(buffer, bytes, count);
    *size = count;
    return answer;
}

} // namespace

extern "C" {

int WINAPI BDInitialize()
{
    Note("BDInitialize");
    return Scripted("init-fail") ? -1 : 0;
}

int WINAPI BDRelease()
{
    Note("BDRelease");
    return 0;
}

int WINAPI BDGetDeviceID(int, const char*, char* buffer, DWORD* size)
{
    Note("BDGetDeviceID");
    if (Scripted("deviceid-zero")) return 0;
    const DWORD count = sizeof kDeviceId - 1;
    const int claimed = static_cast<int>(count) + (Scripted("deviceid-long") ? 4096 : 0);
    return Answer(kDeviceId, count, buffer, size, claimed);
}

int WINAPI BDGetAvailableChannel(int, const char*, BYTE* buffer, DWORD* size)
{
    Note("BDGetAvailableChannel");
    if (Scripted("channels-count")) return 1;
    return Answer(kChannelList, sizeof kChannelList, buffer, size, 1);
}

int WINAPI BDOpenChannel(int, const char*, DWORD)
{
    Note("BDOpenChannel");
    return kHandle;
}

int WINAPI BDCloseChannel(int handle)
{
    Note("BDCloseChannel");
    return handle == kHandle ? 0 : -5;
}

int WINAPI BDGetStatus(int, BYTE* buffer, DWORD* size)
{
    Note("BDGetStatus");
    if (Scripted("status-count")) return 11;
    if (Scripted("status-huge")) {
        if (size) *size = 0xFFFFFF00u;
        return kMoreData;
    }
    if (buffer && Scripted("status-fail")) return -9;
    const DWORD count = sizeof kReply - 1;
    const int claimed = static_cast<int>(count) + (Scripted("status-long") ? 100 : 0);
    return Answer(kReply, count, buffer, size, claimed);
}

} // extern "C"
