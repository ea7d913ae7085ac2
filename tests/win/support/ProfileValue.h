#pragma once
// A key of the reference model's section in the model profile, set for one scope; the old text
// comes back after.

#include <string>

namespace vigtest {

class ProfileValue {
public:
    ProfileValue(const wchar_t* key, const wchar_t* value);
    ~ProfileValue();
    ProfileValue(const ProfileValue&) = delete;
    ProfileValue& operator=(const ProfileValue&) = delete;

    // The reference model's profile in this architecture's driver directory.
    static std::wstring Profile();

private:
    const wchar_t* m_key;
    std::wstring m_old;
};

} // namespace vigtest
