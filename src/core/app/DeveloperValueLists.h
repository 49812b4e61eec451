#pragma once

#include "core/app/ValueList.h"
#include "core/database/TGame.h"

namespace vantrel {

// The distinct values of ten game fields, gathered while the database loads in developer mode:
// the first eight are the editor's choices, the last two the identifiers in use.
struct DeveloperValueLists {
    ValueList ReleaseValues;
    ValueList CountryValues;
    ValueList GenreValues;
    ValueList PublisherValues;
    ValueList DeveloperValues;
    ValueList RatingValues;
    ValueList PlayersValues;
    ValueList EsrbValues;
    ValueList UgnValues;
    ValueList UpdValues;

    void AddValuesOf(const TGame& game);
};

} // namespace vantrel
