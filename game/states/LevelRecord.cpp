/*
 * Reads one object record of a level file and copies it onto a transform. ReadArchetype comes
 * first; a false result ends the file. ReadPlacement starts every field from the current
 * transform, so numbers missing at the end of a record keep the object's old values. WriteTo
 * applies the record with z scale 0 and zero velocity.
 */
#include "game/states/LevelRecord.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"

using namespace KestrelEngine;

bool LevelRecord::ReadArchetype(Serializer& file)
{
    archetype.clear();
    if (!file.IsGood())
    {
        return false;
    }
    return file.ReadWord(archetype) && !archetype.empty();
}

bool LevelRecord::ReadPlacement(Serializer& file, const Transform& current)
{
    x = current.position.x;
    y = current.position.y;
    z = current.position.z;
    scaleX = current.scale.x;
    scaleY = current.scale.y;
    rotation = current.rotation;
    // A failed read leaves its value, and every read after it fails too.
    bool complete = file.ReadFloat(x);
    // The read comes before && so short-circuiting never skips it after an earlier failure;
    // complete ends false if any read failed.
    complete = file.ReadFloat(y) && complete;
    complete = file.ReadFloat(z) && complete;
    complete = file.ReadFloat(scaleX) && complete;
    complete = file.ReadFloat(scaleY) && complete;
    complete = file.ReadFloat(rotation) && complete;
    return complete;
}

void LevelRecord::WriteTo(Transform& transform) const
{
    transform.position = Vec3(x, y, z);
    transform.scale = Vec3(scaleX, scaleY, 0.0f);
    transform.rotation = rotation;
    transform.velocity = Vec3(0.0f, 0.0f, 0.0f);
}
