#include "nelvox/platform/forms/form.h"
#include "nelvox/screens/lettered_list.h"

#include <benchmark/benchmark.h>

#include <random>

namespace nelvox::bench {
namespace {

/// In no order, and with some entries repeated.
StringArray indexEntries(std::int64_t count)
{
    std::minstd_rand random(1);
    StringArray entries;
    while (std::ssize(entries) < count) {
        const auto initial = static_cast<char>('A' + random() % letterCount);
        entries.push_back(initial + (" topic about files, number " + std::to_string(random() % count)));
    }
    return entries;
}

void fillIndex(benchmark::State& state)
{
    const Variant entries = indexEntries(state.range(0));
    const auto form = std::make_shared<Form>("index");
    auto& list = form->add<ListBox>("entries");
    for ([[maybe_unused]] auto iteration : state) {
        LetteredEntries::ofIndex(entries).fill(list);
        // The toolkit would put off laying the rows out until they are shown.
        list.setTopIndex(list.ListCount() - 1);
    }
}

BENCHMARK(fillIndex)->Name("index_fill")->Arg(2'000)->Arg(20'000);

} // namespace
} // namespace nelvox::bench
