#include "nelvox/platform/forms/application.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const nelvox::test::Sandbox sandbox;
    benchmark::SetDefaultTimeUnit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const nelvox::Application application("nelvox-bench");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
