#pragma once
#include <string>

namespace KestrelEngine
{
class Serializer;

// The side of a component or game object that reads its settings from a data file.
class ISerializable
{
public:
    virtual ~ISerializable() = default;
    virtual void Deserialize(Serializer& /*serializer*/) {}
    virtual void Serialize(Serializer& /*serializer*/) {}

    // The registered name a component was created under; empty for game objects.
    std::string name;
};
} // namespace KestrelEngine
