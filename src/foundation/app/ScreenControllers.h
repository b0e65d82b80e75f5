#pragma once
#include <memory>

#include "foundation/app/SceneParams.h"
#include "foundation/core/EnumTypes.h"

namespace morvane {

class GameResultParam;

// What the start-up object's dispatcher calls on each screen's controller once the screen has
// loaded, before the controller's first frame. A screen's controller component implements the
// interface of its screen; the dispatcher finds it in the loaded screen by that interface.
class ITitleMain {
public:
    virtual ~ITitleMain() = default;
    virtual void Init() = 0;
};
class IMenuMain {
public:
    virtual ~IMenuMain() = default;
    virtual void Init() = 0;
};
class IHomeMain {
public:
    virtual ~IHomeMain() = default;
    virtual void Init(std::shared_ptr<HomeSceneParam> param) = 0;
};
class IStorySceneMain {
public:
    virtual ~IStorySceneMain() = default;
    virtual void Init(std::shared_ptr<GameSceneParam> sceneParam) = 0; // null for another record
};
class IEditMain {
public:
    virtual ~IEditMain() = default;
    virtual void Init(std::shared_ptr<EditSceneParam> param) = 0; // null for another record
};
class IGameMain {
public:
    virtual ~IGameMain() = default;
    virtual void Init(std::shared_ptr<GameSceneParam> gameSceneParam) = 0; // null for another record
};
class IResultMain {
public:
    virtual ~IResultMain() = default;
    virtual void Init(std::shared_ptr<GameResultParam> param) = 0; // null for another record
};
class IScoreMain {
public:
    virtual ~IScoreMain() = default;
    virtual void Init(eDifficulty difficulty) = 0;
};
class IGlobalRankMain {
public:
    virtual ~IGlobalRankMain() = default;
    virtual void Init() = 0;
};
class IGameLogMain {
public:
    virtual ~IGameLogMain() = default;
    virtual void Init(std::shared_ptr<UserRankResponse> res) = 0;
};
class IBlockGuideMain {
public:
    virtual ~IBlockGuideMain() = default;
    virtual void Init() = 0;
};

} // namespace morvane
