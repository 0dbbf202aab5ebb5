// The engine's own cost of one frame: a scene of 2,000 sprite-like nodes, 500 of them running
// actions, stepped through Director::mainLoop with a renderer that drops what it is given.
// Also counts heap allocations per steady frame (HeapCounter.h counts malloc, calloc and realloc).
#include <benchmark/benchmark.h>

#include <memory>

#include "HeapCounter.h"
#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Renderer.h"
#include "core/Scene.h"

namespace {

using namespace eng;

class DroppingTexture : public Texture {
  public:
    DroppingTexture(int w, int h) : Texture(w, h) {}
};

// Takes every call and draws nothing, so the figure is the engine's own work.
class DroppingRenderer : public Renderer {
  public:
    std::shared_ptr<Texture> createTexture(const Image& i) override {
        return std::make_shared<DroppingTexture>(i.width, i.height);
    }
    std::shared_ptr<Texture> createRenderTarget(int w, int h) override {
        return std::make_shared<DroppingTexture>(w, h);
    }
    void setDesignSize(Size) override {}
    Size getOutputSize() const override { return {854.f, 480.f}; }
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex* v, int count, BlendMode) override {
        vertices += count;
        benchmark::DoNotOptimize(v);
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void setRenderTarget(Texture*) override {}
    bool readPixels(Image&) override { return false; }
    long vertices = 0;
};

// Draws like a sprite: one textured quad through its transform.
class QuadNode : public Node {
  public:
    explicit QuadNode(const Texture* tex) : texture_(tex) { setContentSize({32.f, 32.f}); }
    void draw(Renderer& r, const DrawState& s) override {
        const Vec2 corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
        Color4B c{s.color.r, s.color.g, s.color.b, s.opacity};
        for (int i = 0; i < 6; ++i)
            quad_[i] = {s.transform.apply(corners[kOrder[i]]), c, uvs[kOrder[i]]};
        r.drawTriangles(texture_, quad_, 6, BlendMode::Alpha);
    }

  private:
    const Texture* texture_;
    Vertex quad_[6];
};

void BM_EngineFrame(benchmark::State& state) {
    auto& director = Director::getInstance();
    director.reset();
    DroppingRenderer renderer;
    const bool draw = state.range(0) != 0;
    director.setRenderer(draw ? &renderer : nullptr);
    auto texture = renderer.createRenderTarget(32, 32);

    auto scene = Scene::create();
    // 20 layers of 100 nodes, as a game screen nests its sprites.
    for (int l = 0; l < 20; ++l) {
        auto layer = Node::create();
        scene->addChild(layer, l % 3);
        for (int i = 0; i < 100; ++i) {
            auto n = std::make_shared<QuadNode>(texture.get());
            n->setPosition(float((i * 37) % 854), float((i * 53 + l * 11) % 480));
            n->setAnchorPoint({0.5f, 0.5f});
            layer->addChild(n, i % 5);
            if ((l * 100 + i) % 4 == 0) {  // 500 actions
                auto move = MoveBy::create(0.5f + 0.01f * float(i % 7), {30.f, 10.f});
                if (i % 8 == 0) {
                    n->runAction(RepeatForever::create(RotateBy::create(1.f, 360.f)));
                } else {
                    n->runAction(RepeatForever::create(Sequence::create({move, move->reverse()})));
                }
            }
        }
    }
    director.runWithScene(scene);
    for (int i = 0; i < 120; ++i) director.mainLoop(draw);  // reach the steady state

    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = heapAllocations();
        director.mainLoop(draw);
        allocations += heapAllocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["nodes"] = 2000;
    state.counters["actions"] = 500;
    director.reset();
    director.setRenderer(nullptr);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
