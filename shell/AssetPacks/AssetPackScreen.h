#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class FastFollowDownloader;

// The content-pack download screen under `canvas`: a loading panel (progress bar and status line)
// that gives way to `moreappContent` once every pack is present. The content starts hidden.
FastFollowDownloader* BuildAssetPackScreen(engine::Transform* canvas, engine::GameObject* moreappContent);
