#pragma once
#include <string>

namespace KestrelEngine
{
class GameObject;

// Builds the object described by the archetype file (archetype folder) + name + ".txt": the type key
// picks the object creator, then name, texture, active flag, depth offset and component records.
// A missing file or an unregistered type key logs one error and still gives a game object, kept
// inactive for good, so that level records keep matching their objects by position. So does a name that
// cannot be a file name; its error names namedIn, the file the name was read from.
GameObject* LoadArchetypeObject(const std::string& archetypeName, const std::string& namedIn = "");
} // namespace KestrelEngine
