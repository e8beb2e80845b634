# The two commands of the README: `make play` and `make test`. `make bench` runs the benchmarks,
# `make fuzz` runs every fuzz target for longer (FUZZ_SECONDS each, all at once).
JOBS ?= $(shell nproc)
BUILD_PLAY  := build/release
BUILD_TEST  := build/test
BUILD_BENCH := build/bench
# The clang build: the whole project (game, tools, tests) with ASan, UBSan and the fuzzer's
# coverage, plus the libFuzzer targets.
BUILD_CLANG := build/clang
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS := 10

.PHONY: play test bench fuzz clang deps build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_PLAY) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD_PLAY)/src/app/trevo $(ARGS)

# g++ with the sanitizers and every test; then the same with clang, and a short run of every
# fuzz target. Both builds treat a warning as an error.
test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DTREVO_SANITIZE=ON -DTREVO_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) --label-exclude long
	@$(MAKE) --no-print-directory clang
	@cd $(BUILD_CLANG) && ctest --output-on-failure -j $(JOBS) --label-exclude long
	@cmake -S . -B $(BUILD_CLANG) -DTREVO_FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS) --target fuzz_run

clang: deps
	@CXX=clang++ cmake -S . -B $(BUILD_CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_SANITIZE=ON -DTREVO_FUZZ=ON \
	  -DTREVO_WERROR=ON >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS)

fuzz: clang
	@cmake -S . -B $(BUILD_CLANG) -DTREVO_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(BUILD_CLANG) -j $(JOBS) --target fuzz_run

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTREVO_TESTS=OFF -DTREVO_BENCH=ON >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target run_benchmarks

clean:
	rm -rf build
