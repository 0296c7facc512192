#pragma once
#include <string>

namespace KestrelEngine
{
// Root of engine objects; lets the factory own mixed objects through one pointer type.
class IObject
{
public:
    virtual ~IObject() = default;
    virtual int GetId() { return 0; }
    virtual std::string GetTypeName() { return {}; }
};
} // namespace KestrelEngine
