#include "core/app/DeveloperValueLists.h"

#include <utility>

namespace vantrel {

// Pairs each list with the field it gathers and adds this game's value of that field; a value
// already present in any letter case keeps its first spelling.
void DeveloperValueLists::AddValuesOf(const TGame& game) {
    const std::pair<ValueList*, const std::string*> pairs[] = {
        {&ReleaseValues, &game.b},   {&CountryValues, &game.c}, {&GenreValues, &game.d},   {&PublisherValues, &game.e},
        {&DeveloperValues, &game.f}, {&RatingValues, &game.g},  {&PlayersValues, &game.h}, {&EsrbValues, &game.i},
        {&UgnValues, &game.l},       {&UpdValues, &game.m}};
    for (const auto& [list, value] : pairs)
        list->Add(*value);
}

} // namespace vantrel
