// Evaluating entries of the numeric fields as they grow to the longest allowed: the time
// grows in proportion to the length (a sum, nested parentheses, a chain of functions).
#include <benchmark/benchmark.h>

#include <string>

#include "data/ExpressionEvaluator.h"

namespace {

std::string Repeat(const std::string& part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

void Evaluate(benchmark::State& state, const std::string& entry) {
  for (auto _ : state) benchmark::DoNotOptimize(kelda::EvaluateExpression(entry));
  state.SetComplexityN(static_cast<int64_t>(entry.size()));
}

void BM_LongSum(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Evaluate(state, "1" + Repeat("+1", n / 2 - 1));
}

void BM_NestedParentheses(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Evaluate(state, Repeat("(", n / 2 - 1) + "7" + Repeat(")", n / 2 - 1));
}

void BM_ChainOfFunctions(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Evaluate(state, Repeat("abs", n / 3 - 1) + "2");
}

}  // namespace

BENCHMARK(BM_LongSum)->RangeMultiplier(2)->Range(64, 1000)->Complexity(benchmark::oN);
BENCHMARK(BM_NestedParentheses)->RangeMultiplier(2)->Range(64, 1000)->Complexity(benchmark::oN);
BENCHMARK(BM_ChainOfFunctions)->RangeMultiplier(2)->Range(64, 1000)->Complexity(benchmark::oN);
