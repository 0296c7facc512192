/*
 * Each update, an attachment whose anchor is missing or inactive hides itself and skips the
 * ordinary object update; otherwise it updates as any object does.
 */
#include "game/ai/ZelEnemyAttachment.h"
#include <utility>

ZelEnemyAttachment::ZelEnemyAttachment(std::string vertexShaderPath, std::string fragmentShaderPath)
    : GameObject(std::move(vertexShaderPath), std::move(fragmentShaderPath))
{
}

void ZelEnemyAttachment::Update()
{
    if (anchor == nullptr || !anchor->active)
    {
        hidden = true;
        return;
    }
    GameObject::Update();
}
