# The two commands of the README: `make play` and `make test`. `make bench` runs the benchmarks.
JOBS ?= $(shell nproc)
BUILD_PLAY  := build/release
BUILD_TEST  := build/test
BUILD_BENCH := build/bench
BUILD_FUZZ  := build/fuzz
FUZZ_SECONDS ?= 20

.PHONY: play test bench fuzz deps build clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_PLAY) -j $(JOBS)

play: build
	@bash scripts/play.sh $(BUILD_PLAY)/src/app/trevo $(ARGS)

test: deps
	@cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DTREVO_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_TEST) -j $(JOBS)
	@cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS) -LE long
	@$(MAKE) --no-print-directory fuzz

# A short run of the table-decoder fuzzer (clang + libFuzzer), seeded with the design tables.
fuzz: deps
	@CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREVO_TESTS=OFF \
	  -DTREVO_FUZZ=ON -DTREVO_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzz_run

bench: deps
	@cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTREVO_TESTS=OFF -DTREVO_BENCH=ON >/dev/null
	@cmake --build $(BUILD_BENCH) -j $(JOBS) --target run_benchmarks

clean:
	rm -rf build
