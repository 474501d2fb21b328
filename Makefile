# Thin wrapper over CMake. `make run` and `make test` set up what they need first.
BUILD      ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60

.PHONY: all deps run test fuzz package clean

all: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/deps.sh

run: all
	@mkdir -p run
	@[ -f run/radioprog.conf ] || cp etc/radioprog.conf run/ 2>/dev/null || true
	cd run && ../$(BUILD)/radioprog

test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRP_SANITIZE=ON -DRP_TESTS=ON -DRP_WERROR=ON
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of the release build, in $(BUILD)/.
package: all
	cd $(BUILD) && cpack -G DEB

# Runs every fuzz target for FUZZ_SECONDS and prints its executions and coverage.
# New inputs go to $(FUZZ_BUILD)/corpus; the seeds in tests/fuzz/corpus stay as they are.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRP_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
