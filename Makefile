# Thin wrapper over CMake. Each target first checks the Debian packages of its
# purpose (scripts/deps.sh): building and running, packaging, testing, fuzzing.
BUILD       ?= build
TEST_BUILD  ?= build-test
CHECK_BUILD ?= build-check
FUZZ_BUILD  ?= build-fuzz
JOBS       ?= $(shell nproc)
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 60

.PHONY: all deps run demo test check bench fuzz package clean

all: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/deps.sh run

# run/ and its settings are kept writable by their owner alone, whatever the
# umask, since radioprog uses no settings file that another user could change.
run: all
	@mkdir -p run && chmod go-w run
	@[ -f run/radioprog.conf ] || install -m 0644 etc/radioprog.conf run/
	cd run && ../$(BUILD)/radioprog

# radioprog in run/ talking to radiosim instead of a radio: radiosim plays the
# sample radio (its memory kept in run/radio.json) on a pseudo-terminal linked at
# run/radio, which run/radioprog.conf names as COM1. Leaving radioprog ends it.
demo: all
	@mkdir -p run && chmod go-w run
	@[ -f run/radio.json ] || cp tools/sample_radio.json run/radio.json
	@[ -f run/radioprog.conf ] || install -m 0644 etc/radioprog.conf run/
	@sed -i 's|^com1 *=.*|com1 = $(CURDIR)/run/radio|' run/radioprog.conf
	@$(BUILD)/radiosim --memory run/radio.json --link $(CURDIR)/run/radio \
	    --log run/radiosim.log --summary run/radiosim-summary.json >/dev/null & sim=$$!; \
	  trap 'kill $$sim 2>/dev/null' EXIT; \
	  for i in 1 2 3 4 5 6 7 8 9 10; do [ -e run/radio ] && break; sleep 0.2; done; \
	  cd run && ../$(BUILD)/radioprog

# Every test and every fuzz target's seeds, built with the address and undefined
# behaviour sanitizers: the full run, as CI does it. clang compiles it, in about
# half the time g++ takes, and lld links it; make check keeps g++'s warnings clean.
test:
	@bash scripts/deps.sh run test sanitize
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRP_SANITIZE=ON -DRP_TESTS=ON -DRP_WERROR=ON \
	    -DCMAKE_CXX_COMPILER=clang++ -DRP_LINKER=lld
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# The edit loop: the same tests without the sanitizers, rebuilding only what changed.
check:
	@bash scripts/deps.sh run test
	cmake -S . -B $(CHECK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRP_TESTS=ON -DRP_WERROR=ON
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of the release build, in $(BUILD)/.
package: all
	@bash scripts/deps.sh package
	cd $(BUILD) && cpack -G DEB

# Runs every fuzz target for FUZZ_SECONDS and prints its executions and coverage.
# New inputs go to $(FUZZ_BUILD)/corpus; the seeds in tests/fuzz/corpus stay as they are.
fuzz:
	@bash scripts/deps.sh run sanitize
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRP_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DRP_LINKER=lld
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(CHECK_BUILD) $(FUZZ_BUILD)

# The speed of the radio runs against radiosim at the line's pace, and the
# service record's cost on SQLite and on a private PostgreSQL server (release build).
bench: all
	@bash scripts/deps.sh bench
	$(BUILD)/radioprog_bench
