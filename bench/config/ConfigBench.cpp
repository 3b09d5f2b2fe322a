// Reading a configuration document of about 50 KB: XML parse plus the groups. Goal: under 2 ms.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "core/config/ConfigurationParser.h"

namespace {

// Every group, with the lists grown until the document is about `bytes` long.
std::string ConfigDocument(std::size_t bytes) {
    // The small groups have a fixed size; only the three lists below grow to reach the requested
    // length.
    std::string head = R"(<?xml version="1.0" encoding="utf-8"?>
<poker>
  <apps><app network="facebook" id="100000000000001" link="https://play.test/" scope="email" page_id="2" page_url="https://page.test/" invite="x"/></apps>
  <urls><url type="i18n" path="https://cdn.test/i18n/"/><url type="feeds" path="https://cdn.test/feeds/"/><url type="gifts" path="https://cdn.test/gifts/"/></urls>
  <servers><server id="1" name="Main" secure="1" active="1" host="game.test" ports="443" sports="8443,9443" special="0"/></servers>
  <money postfixes="/K/M/B/T" zeros="3" digits="3"/>
  <speeds><speed name="Slow" value="30"/><speed name="Fast" value="10"/></speeds>
  <bets buyInMin="20" buyInMax="100" __text="Small blind"><bet value="0.5"/><bet value="1"/><bet value="1000"/></bets>
  <feeds><feed kind="welcome" pic="welcome.png"/></feeds>
  <vips><vip id="vip_gold" name="Gold" description="Gold tier" pic="gold.png" bonus="250000.50" bonus_extra="20" chips_extra="35"/></vips>
  <promos><promo id="1" text="Double chips" link="https://promo.test/action" pic="p.png" type="tandrel-mobile-promo" width="600" height="400"/></promos>
)";
    std::string levels = "  <levels>\n", gifts = "  <gifts>\n", xp = "  <xp>\n";
    // The size is tested before each round, and a round adds one entry to every list. With i = 3
    // that is a level with xp 450 and maxBet 30, gift 3, and an award with vip_xp 6. A `bytes` no
    // larger than the opening parts leaves the lists empty.
    for (int i = 1; head.size() + levels.size() + gifts.size() + xp.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        levels += "    <level id=\"" + n + "\" xp=\"" + std::to_string(i * 150) + "\" maxBet=\"" +
                  std::to_string(i * 10) + "\" name=\"Level " + n + "\"/>\n";
        gifts += "    <gift id=\"" + n + "\" name=\"Gift " + n + "\" pic=\"gift" + n +
                 ".png\" category=\"flowers\"/>\n";
        xp += "    <award code=\"code_" + n + "\" xp=\"" + n + "\" vip_xp=\"" +
              std::to_string(2 * i) + "\" description=\"Award number " + n + "\"/>\n";
    }
    // The closing tags are not counted by the loop, so they add 40 bytes beyond the length at
    // which it stopped.
    return head + levels + "  </levels>\n" + gifts + "  </gifts>\n" + xp + "  </xp>\n</poker>\n";
}

void BM_ParseConfiguration50KB(benchmark::State& state) {
    // Built once outside the timed loop, so generating the text does not count towards the result.
    const std::string document = ConfigDocument(50 * 1024);
    for (auto _ : state) {
        // A fresh document each time puts its allocation and release inside the measurement.
        // load_buffer parses a private copy, so the shared text stays intact for the next
        // iteration.
        pugi::xml_document xml;
        if (!xml.load_buffer(document.data(), document.size())) state.SkipWithError("not XML");
        auto configuration = config::ParsePokerConfiguration(xml);
        // Keeps the optimiser from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(configuration);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    // Reports the real length, which lies slightly above the requested 51200 bytes.
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_ParseConfiguration50KB)->Unit(benchmark::kMicrosecond);

}  // namespace
