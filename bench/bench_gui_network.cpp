// The network editor on a network of 1,000 nodes and 1,000 reaches, offscreen:
// opening the window, one step of a node drag, a full repaint of the view.

#include "core/model/study/Study.h"
#include "gui/network/GraphItems.h"
#include "gui/network/GraphWidget.h"
#include "gui/network/NetworkWindow.h"
#include "WindowBench.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int node_count = 1000;

// Nodes on a 40 x 25 grid over the whole scene; reaches along the rows and
// down the first column, 1,000 in all.
std::unique_ptr<Study> big_network()
{
    auto study = Study::new_(QStringLiteral("bench"), QString());
    River& river = *study->river();
    std::vector<RiverNodePtr> nodes;
    for (int i = 0; i < node_count; ++i)
        nodes.push_back(river.add_node(25.0 + 50.0 * (i % 40), 40.0 + 80.0 * (i / 40)));
    for (int i = 0; i + 1 < node_count && river.edges_counts() < 1000; ++i)
        if ((i + 1) % 40 != 0)
            river.add_edge(nodes[size_t(i)], nodes[size_t(i) + 1]);
    for (int row = 0; row + 1 < 25 && river.edges_counts() < 1000; ++row)
        river.add_edge(nodes[size_t(row * 40)], nodes[size_t(row * 40 + 40)]);
    return study;
}

std::unique_ptr<NetworkWindow> shown_window(Study& study)
{
    return window_bench::shown(std::make_unique<NetworkWindow>(&study), 1100, 700);
}

using window_bench::report;

void BM_OpenNetworkWindow(benchmark::State& state)
{
    auto study = big_network();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto window = shown_window(*study);
        report(state, std::chrono::duration<double>(Clock::now() - start).count(), node_count);
    }
}

// A node pressed, then moved by the pointer: each step moves the node, its
// label and its reaches, and the event loop repaints what changed.
void BM_NodeDragStep(benchmark::State& state)
{
    auto study = big_network();
    auto window = shown_window(*study);
    GraphWidget& canvas = *window->graph_widget();
    NodeItem* node = canvas.node_items()[500];
    QWidget* viewport = canvas.viewport();
    canvas.centerOn(node);
    const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    const QPoint start = canvas.mapFromScene(node->pos());
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint at = start + QPoint(1 + step % 20, step % 20);
        ++step;
        const auto begin = Clock::now();
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        report(state, std::chrono::duration<double>(Clock::now() - begin).count(), 1);
    }
    if (node->pos() == canvas.mapToScene(start))
        state.SkipWithError("the node did not follow the pointer");
    send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
}

// The whole network in view, painted again from scratch.
void BM_FullRepaint(benchmark::State& state)
{
    auto study = big_network();
    auto window = shown_window(*study);
    GraphWidget& canvas = *window->graph_widget();
    canvas.fitInView(canvas.sceneRect(), Qt::KeepAspectRatio);
    for (auto _ : state) {
        const auto begin = Clock::now();
        canvas.viewport()->repaint();
        report(state, std::chrono::duration<double>(Clock::now() - begin).count(), 2 * node_count + 1000);
    }
}

BENCHMARK(BM_OpenNetworkWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NodeDragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_FullRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}

int main(int argc, char** argv) { return window_bench::run(argc, argv, [] {}, [] {}); }
