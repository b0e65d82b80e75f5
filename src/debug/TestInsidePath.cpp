/*
 * Lets the player tap blocks on a board into a loop and hides what the loop encloses. Start pairs
 * each TestBlock, which holds the cell's data, with a TestBlockBehaviour, which shows it; each
 * refers to the other. Update turns a press into a Tap, which collects picks and the angles
 * between them until the first block is tapped again, then runs CoFind or ResetBoard. The isOuter
 * flags are shared: Tap sets them on picks, CoFind on blocks its scans reach, and ResetBoard
 * clears them.
 */
#include "debug/TestInsidePath.h"

#include <cmath>
#include <cstdlib>

#include "foundation/core/Debug.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Selectable.h"

namespace morvane::quenby {

// The column becomes x and the row becomes y, so row 0 has the lowest y. The name puts the row
// first: row 1, column 4 sits at (4, 1) and is called "(1,4)", the form CoFind logs.
void TestBlockBehaviour::Init(std::shared_ptr<TestBlock> block) {
    Block = std::move(block);
    transform().setLocalPosition({float(Block->col), float(Block->row), 0.0f});
    object().setName(platform::format("({0},{1})", Block->row, Block->col));
}

void TestBlockBehaviour::SetIcon(const std::string& sprite) {
    with(sr, [&](platform::SpriteRenderer& r) { r.setSprite(TestInsidePath::kAtlas, sprite); });
}

void TestInsidePath::Start() {
    // The cells are all filled before any view is made, as the second pass and later CoFind
    // dereference them without a null check.
    for (int i = 0; i < MAX_ROW; ++i)
        for (int j = 0; j < MAX_COL; ++j) {
            auto block = std::make_shared<TestBlock>();
            block->row = i;
            block->col = j;
            board[size_t(i)][size_t(j)] = block;
        }
    platform::Handle<TestInsidePath> self = handle<TestInsidePath>();
    // The listener keeps a handle instead of a plain this pointer and resolves it at click time.
    with(btnReset, [self](platform::Button& b) {
        b.onClick().add([self] { with(self, [](TestInsidePath& t) { t.ResetBoard(); }); });
    });
    platform::Object* parent = boardTrans.get();
    for (auto& row : board)
        for (auto& block : row) {
            platform::Object& o = platform::Object::Create("Block", parent);
            auto& sprite = o.addComponent<platform::SpriteRenderer>();
            // Blocks stand one unit apart, so circles of radius 0.5 touch without overlapping, and
            // a tap between four blocks can miss them all.
            o.addComponent<platform::CircleCollider>().radius = 0.5f;
            auto& view = o.addComponent<TestBlockBehaviour>();
            view.sr = sprite.handle<platform::SpriteRenderer>();
            view.Init(block);
            view.SetIcon("coin");
            block->BlockBehaviour = view.handle<TestBlockBehaviour>();
        }
}

void TestInsidePath::Update() {
    if (!platform::Input::GetMouseButtonDown(0))
        return;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera)
        return;
    platform::CircleCollider* hit =
        platform::Physics2D::RaycastFromScreen(*camera, platform::Input::mousePosition().xy());
    if (!hit)
        return;
    if (auto* tapped = hit->object().getComponent<TestBlockBehaviour>())
        Tap(*tapped);
}

// Order matters here: the first pick is stored while the list is still empty, the angle is taken
// from picks already in the list, and the tapped block joins last.
void TestInsidePath::Tap(TestBlockBehaviour& tapped) {
    tapped.SetIcon("sword");
    if (selectedTestBlockBehaviours.empty())
        firstBlockBehaviour = tapped.handle<TestBlockBehaviour>();
    // Measures the leg between the last two stored picks, so a leg is recorded one tap after it is
    // made. From (0,0) to (0,1) gives 0, from (0,1) to (1,1) gives 90, from (1,1) to (1,0) gives
    // 180. The absolute value makes a downward leg, -90, count as 90; a diagonal such as 45 fails
    // the straightness test below.
    if (selectedTestBlockBehaviours.size() > 1) {
        const TestBlockBehaviour* last = selectedTestBlockBehaviours.back().get();
        const TestBlockBehaviour* before =
            selectedTestBlockBehaviours[selectedTestBlockBehaviours.size() - 2].get();
        if (last && before && last->Block && before->Block) {
            const float dr = float(last->Block->row - before->Block->row);
            const float dc = float(last->Block->col - before->Block->col);
            constexpr float kRad2Deg = 57.29578f;
            angles.push_back(std::abs(int(std::atan2(dr, dc) * kRad2Deg)));
        }
    }
    // Closing needs at least four stored picks. Before that, a tap on the first block is added
    // like any other pick.
    if (selectedTestBlockBehaviours.size() > 3 && firstBlockBehaviour.get() == &tapped) {
        bool straight = true;
        for (int angle : angles)
            straight = straight && (angle == 0 || angle == 90 || angle == 180);
        if (straight)
            CoFind();
        else
            ResetBoard();
        return;
    }
    // Marking the pick as outer keeps the loop itself visible: the scans in CoFind stop at picks
    // without marking them, and unmarked blocks are hidden.
    if (tapped.Block)
        tapped.Block->isOuter = true;
    selectedTestBlockBehaviours.push_back(tapped.handle<TestBlockBehaviour>());
}

bool TestInsidePath::IsSelected(const TestBlock& block) const {
    // Blocks are compared by address, and a pick whose view no longer exists is skipped.
    for (const auto& h : selectedTestBlockBehaviours)
        if (const TestBlockBehaviour* b = h.get(); b && b->Block.get() == &block)
            return true;
    return false;
}

std::vector<std::string> TestInsidePath::CoFind() {
    // Walks from an edge cell in one direction, marking blocks as outer until it meets a pick or
    // leaves the board. With the eight blocks around (2,2) picked, the scans along row 2 stop at
    // (2,1) and (2,3), those along column 2 at (1,2) and (3,2), so (2,2) stays unmarked and is
    // hidden.
    auto scan = [this](int row, int col, int dRow, int dCol) {
        for (; row >= 0 && row < MAX_ROW && col >= 0 && col < MAX_COL; row += dRow, col += dCol) {
            TestBlock& block = *board[size_t(row)][size_t(col)];
            if (IsSelected(block))
                return;
            block.isOuter = true;
        }
    };
    for (int i = 0; i < MAX_ROW; ++i) {
        scan(i, 0, 0, 1);
        scan(i, MAX_COL - 1, 0, -1);
    }
    for (int j = 0; j < MAX_COL; ++j) {
        scan(0, j, 1, 0);
        scan(MAX_ROW - 1, j, -1, 0);
    }
    std::vector<std::string> inside;
    for (auto& row : board)
        for (auto& block : row) {
            if (block->isOuter)
                continue;
            with(block->BlockBehaviour, [&](TestBlockBehaviour& b) {
                inside.push_back(b.object().name());
                b.object().setActive(false);
            });
        }
    std::string names;
    for (const std::string& name : inside)
        names += (names.empty() ? "" : " ") + name;
    Debug::Log("inside: " + (names.empty() ? std::string("none") : names));
    return inside;
}

// Undoes both Tap and CoFind: picks, angles and marks go, icons return to the coin and hidden
// blocks are shown again. Cells that Start has not filled are skipped.
void TestInsidePath::ResetBoard() {
    selectedTestBlockBehaviours.clear();
    angles.clear();
    firstBlockBehaviour = {};
    for (auto& row : board)
        for (auto& block : row) {
            if (!block)
                continue;
            block->isOuter = false;
            with(block->BlockBehaviour, [](TestBlockBehaviour& b) {
                b.SetIcon("coin");
                b.object().setActive(true);
            });
        }
}

} // namespace morvane::quenby
