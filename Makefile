# Quick start:  make run   (set up and serve on http://127.0.0.1:8080/)
#               make test  (build and run every test)
#               make fuzz  (fuzz the decoders with clang; FUZZ_SECONDS=600 for a long run)
BUILD    ?= build
HOST     ?= 127.0.0.1
PORT     ?= 8080
INSTANCE ?= instance
JOBS     ?= $(shell nproc)

.PHONY: all deps build run test bench fuzz clean

all: build

deps:
	@sh scripts/install-deps.sh

$(BUILD)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ ! -e "$(INSTANCE)/qwcms.conf" ]; then $(BUILD)/bin/qwcms init --home "$(INSTANCE)"; fi
	$(BUILD)/bin/qwcms upgrade --home "$(INSTANCE)"
	exec $(BUILD)/bin/qwcms serve --home "$(INSTANCE)" --host "$(HOST)" --port "$(PORT)"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz:
	@sh scripts/fuzz.sh

clean:
	rm -rf $(BUILD) build-fuzz
