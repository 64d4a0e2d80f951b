#pragma once

#include <cstddef>

#include <QString>

namespace utahako::test {

// Why the tests cannot take a file's read permission away here, or the empty text when they can.
QString unreadableFileUnavailable();

// Why the tests cannot bound their own address space here, or the empty text when they can.
QString addressSpaceLimitUnavailable();

// Bounds the process's address space to what it holds now plus extra bytes, until the object
// ends. ok() is false when the bound could not be set.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(std::size_t extra);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
    unsigned long long m_saved = 0;
};

} // namespace utahako::test
