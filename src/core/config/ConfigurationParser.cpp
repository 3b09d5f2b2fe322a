/*
 * Maps the configuration's XML onto plain records. ParsePokerConfiguration hands each known child
 * of the root to its Read function, which, feeds aside, lists the attributes as a table of names
 * and member pointers. Fill applies such a table to one element and Entries does so for each child
 * element, the member's type choosing the conversion. A number that does not read throws through
 * all these layers, so the caller gets a complete configuration or none.
 */
#include "core/config/ConfigurationParser.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/config/ConfigNumbers.h"
#include "engine/log/Log.h"

namespace config {

namespace {

// One attribute that a record reads: its name in the file and the field it fills.
template <class R>
struct Field {
    using Member = std::variant<std::string R::*, std::optional<std::string> R::*,
                                std::int32_t R::*, Decimal R::*>;
    std::string_view name;
    // The alternative held here decides how the attribute is converted, so a table row needs no
    // type of its own.
    Member member;
    bool skipEmpty = false;  // an empty value leaves the default instead of failing
};

// Names an attribute for an error message with at most one level of parent, as in
// "servers/server@id". The parent is left out when it is the document itself and not an element.
std::string Place(const pugi::xml_node& node, const pugi::xml_attribute& attribute) {
    std::string place;
    if (node.parent() && node.parent().type() == pugi::node_element)
        place = std::string(node.parent().name()) + "/";
    return place + node.name() + "@" + attribute.name();
}

template <class T, class Reader>
T ReadNumber(const pugi::xml_node& node, const pugi::xml_attribute& attribute, Reader reader) {
    // Each reader gives an empty optional for text it refuses. The exception ends the whole parse,
    // not just this record, and ConfigurationData::InitData catches it and keeps the previous
    // configuration.
    if (auto value = reader(attribute.value())) return *value;
    throw ConfigParseError("not a number in " + Place(node, attribute) + ": \"" +
                           attribute.value() + "\"");
}

// Fills the record from the node's attributes, in document order; unknown names are ignored.
template <class R>
void Fill(R& record, const pugi::xml_node& node, std::initializer_list<Field<R>> fields) {
    // Driven by the attributes present, so a field whose attribute is missing keeps the record's
    // default. Should a name occur twice in one element, the later value overwrites the earlier
    // one.
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        for (const Field<R>& field : fields) {
            if (field.name != attribute.name()) continue;
            // Without this, an empty value in a number field would reach ReadNumber and throw.
            if (field.skipEmpty && *attribute.value() == '\0') break;
            std::visit(
                [&](auto member) {
                    auto& target = record.*member;
                    using Target = std::remove_reference_t<decltype(target)>;
                    // Chosen at compile time for each member type. Plain and optional strings
                    // share the last branch, since both can be assigned from the attribute's
                    // characters; an optional string therefore stays unset only when its attribute
                    // is absent or an empty one is skipped.
                    if constexpr (std::is_same_v<Target, std::int32_t>) {
                        target = ReadNumber<std::int32_t>(node, attribute, ReadInt32);
                    } else if constexpr (std::is_same_v<Target, Decimal>) {
                        target = ReadNumber<Decimal>(node, attribute, ReadDecimal);
                    } else {
                        target = attribute.value();
                    }
                },
                field.member);
            break;
        }
    }
}

// Whether the group has room for one more entry after `taken`; the first entry past the limit
// is logged.
bool RoomForEntry(const pugi::xml_node& group, std::size_t taken) {
    // `taken` counts the entries already stored, so the 10,000th is still accepted and the next
    // one is refused. Both callers leave their loop at the first false, which keeps the warning to
    // one per group.
    if (taken < kMaxGroupEntries) return true;
    engine::Log::Warning("the configuration's \"" + std::string(group.name()) +
                         "\" group holds more than " + std::to_string(kMaxGroupEntries) +
                         " entries: the rest are left out");
    return false;
}

// One record per child element of the group element, whatever the children are called, up to
// kMaxGroupEntries.
template <class R>
std::vector<R> Entries(const pugi::xml_node& group, std::initializer_list<Field<R>> fields) {
    std::vector<R> records;
    for (const pugi::xml_node& entry : group.children()) {
        // Comments and stray text between the entries are nodes too; they must neither become
        // records nor count towards the limit.
        if (entry.type() != pugi::node_element) continue;
        if (!RoomForEntry(group, records.size())) break;
        // The record is filled in place, so an entry without a single known attribute still yields
        // a record with default values.
        Fill(records.emplace_back(), entry, fields);
    }
    return records;
}

Apps ReadApps(const pugi::xml_node& node) {
    using A = Apps::App;
    return {Entries<A>(node, {{"network", &A::network},
                              {"id", &A::id},
                              {"link", &A::link},
                              {"scope", &A::scope},
                              {"page_id", &A::page_id},
                              {"page_url", &A::page_url},
                              {"invite", &A::invite}})};
}

Urls ReadUrls(const pugi::xml_node& node) {
    using U = Urls::Url;
    return {Entries<U>(node, {{"type", &U::type}, {"path", &U::path}})};
}

Servers ReadServers(const pugi::xml_node& node) {
    using S = Servers::Server;
    // The rows marked true may be written empty and then keep their defaults; an empty value in a
    // number field without the mark fails the load.
    return {Entries<S>(node, {{"id", &S::id},
                              {"name", &S::name, true},
                              {"secure", &S::secure, true},
                              {"active", &S::active, true},
                              {"host", &S::host},
                              {"ports", &S::ports},
                              {"sports", &S::sports},
                              {"special", &S::special}})};
}

Money ReadMoney(const pugi::xml_node& node) {
    Money money;
    // This group is a single record: its values sit on the group element itself, and child
    // elements are not read.
    Fill<Money>(
        money, node,
        {{"postfixes", &Money::postfixes}, {"zeros", &Money::zeros}, {"digits", &Money::digits}});
    return money;
}

Speeds ReadSpeeds(const pugi::xml_node& node) {
    using S = Speeds::Speed;
    return {Entries<S>(node, {{"name", &S::name}, {"value", &S::value}})};
}

Bets ReadBets(const pugi::xml_node& node) {
    Bets bets;
    // The limits come from the group element's own attributes and the list from its children.
    // "__text" is looked up as an attribute like the others; the text inside the element is not
    // read.
    Fill<Bets>(
        bets, node,
        {{"buyInMin", &Bets::buyInMin}, {"buyInMax", &Bets::buyInMax}, {"__text", &Bets::text}});
    bets.bets = Entries<Bets::Bet>(node, {{"value", &Bets::Bet::value}});
    return bets;
}

Levels ReadLevels(const pugi::xml_node& node) {
    using L = Levels::Level;
    return {Entries<L>(
        node, {{"id", &L::id}, {"xp", &L::xp}, {"maxBet", &L::maxBet}, {"name", &L::name}})};
}

Gifts ReadGifts(const pugi::xml_node& node) {
    using G = Gifts::Gift;
    return {Entries<G>(
        node, {{"id", &G::id}, {"name", &G::name}, {"pic", &G::pic}, {"category", &G::category}})};
}

// Each entry's first attribute is the key and its second the value, whatever they are called.
Feeds ReadFeeds(const pugi::xml_node& node) {
    Feeds feeds;
    for (const pugi::xml_node& entry : node.children()) {
        if (entry.type() != pugi::node_element) continue;
        const pugi::xml_attribute first = entry.first_attribute();
        // pugixml returns null handles for missing attributes, and these can be queried further
        // and give "" as their value. An entry with fewer than two attributes therefore ends up
        // with an empty value and is skipped below.
        const pugi::xml_attribute second = first.next_attribute();
        const std::string key = first.value();
        const std::string value = second.value();
        if (key.empty() || value.empty()) continue;
        // Tested after the skip above, so incomplete entries do not use up the group's room.
        if (!RoomForEntry(node, feeds.feeds.size())) break;
        // emplace does not overwrite: it reports false for a key already there, which fails the
        // whole load instead of silently choosing one of the two values.
        if (!feeds.feeds.emplace(key, value).second)
            throw ConfigParseError("repeated key in feeds: \"" + key + "\"");
    }
    return feeds;
}

XP ReadXp(const pugi::xml_node& node) {
    using X = XP::XpData;
    // The names on the left are the file's and must match exactly; "vip_xp" fills the member
    // vipXp.
    return {Entries<X>(node, {{"code", &X::code},
                              {"xp", &X::xp},
                              {"vip_xp", &X::vipXp},
                              {"description", &X::description}})};
}

VIP ReadVip(const pugi::xml_node& node) {
    using V = VIP::VipData;
    return {Entries<V>(node, {{"id", &V::id},
                              {"name", &V::name},
                              {"description", &V::description},
                              {"pic", &V::pic},
                              {"bonus", &V::bonus},
                              {"bonus_extra", &V::bonus_extra},
                              {"chips_extra", &V::chips_extra}})};
}

Promos ReadPromos(const pugi::xml_node& node) {
    using P = Promos::Promo;
    return {Entries<P>(node, {{"id", &P::id},
                              {"text", &P::text},
                              {"link", &P::link},
                              {"pic", &P::pic},
                              {"type", &P::type},
                              {"width", &P::width},
                              {"height", &P::height}})};
}

template <class G>
void Store(std::shared_ptr<const G>& field, G group) {
    // A new object is made each time, so a repeated group replaces the earlier one whole instead
    // of merging with it. The const keeps a group from being changed through a configuration that
    // shares it.
    field = std::make_shared<const G>(std::move(group));
}

}  // namespace

PokerConfiguration ParsePokerConfiguration(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    if (!root) throw ConfigParseError("the document has no root element");
    PokerConfiguration configuration;
    for (const pugi::xml_node& group : root.children()) {
        if (group.type() != pugi::node_element) continue;
        const std::string_view name = group.name();
        // The names are the file's, which differ from the member in one case: "vips" fills `vip`.
        // A new group needs a branch here as well as its Read function, or it is skipped without a
        // log line.
        if (name == "apps")
            Store(configuration.apps, ReadApps(group));
        else if (name == "urls")
            Store(configuration.urls, ReadUrls(group));
        else if (name == "servers")
            Store(configuration.servers, ReadServers(group));
        else if (name == "money")
            Store(configuration.money, ReadMoney(group));
        else if (name == "speeds")
            Store(configuration.speeds, ReadSpeeds(group));
        else if (name == "bets")
            Store(configuration.bets, ReadBets(group));
        else if (name == "levels")
            Store(configuration.levels, ReadLevels(group));
        else if (name == "gifts")
            Store(configuration.gifts, ReadGifts(group));
        else if (name == "feeds")
            Store(configuration.feeds, ReadFeeds(group));
        else if (name == "xp")
            Store(configuration.xp, ReadXp(group));
        else if (name == "vips")
            Store(configuration.vip, ReadVip(group));
        else if (name == "promos")
            Store(configuration.promos, ReadPromos(group));
    }
    // Checked once all children have been seen, as the groups may come in any order.
    // ConfigurationData::InitData goes through `urls` without a null check and relies on this; the
    // other groups may be missing, so their users have to allow for that.
    if (!configuration.urls) throw ConfigParseError("the configuration has no \"urls\" group");
    return configuration;
}

}  // namespace config
