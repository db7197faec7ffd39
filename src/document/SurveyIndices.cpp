/*
 * Holds a compile-time table of index statements and hands it out as a read-only view. Creation
 * order is array order, so a caller walks the span from front to back and picks the call-site code
 * for its own path, schemaCode or upgradeCode. Nothing is executed here and there is no state to
 * set up first. Since the statements say IF NOT EXISTS, running the list over a document that
 * already has some of these indices adds the absent ones; SQLite goes by the index name alone, so
 * an index of the same name with another definition stays as it is.
 */
#include "document/SurveyIndices.h"

namespace SurveyIndices {

namespace {

// The letter case of "on"/"ON" is kept as the statements have always been written: the text
// stands in sqlite_master of every document.
constexpr SurveyIndexStatement kFixed[] = {
    {"i_regdcondicionpagina_conid", "regdcondicionpagina",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_regdcondicionpagina_conid on regdcondicionpagina (conid)", "c10q90",
     "c1m13q2"},
    {"i_regddatos_regid", "regddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_regddatos_regid on regddatos (regid)", "c10q91", "c1m13q3"},
    {"i_regdcondicion_codid", "regdcondicion",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_regdcondicion_codid on regdcondicion (codid)", "c10q92", "c1m13q4"},
    {"i_verdcontrol_verid", "verdcontrol",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_verdcontrol_verid on verdcontrol (verid)", "c10q94", "c1m13q5"},
    {"i_encdatributo_encid", "encdatributo",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_encdatributo_encid on encdatributo (encid)", "c10q95", "c1m13q6"},
    {"i_filctipos_fitid", "filctipos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_filctipos_fitid on filctipos (fitid)", "c10q96", "c1m13q7"},
    {"i_fildcondicion_filid", "fildcondicion",
     "CREATE INDEX IF NOT EXISTS i_fildcondicion_filid on fildcondicion (filid)", "c10q97", "c1m13q8"},
    {"i_fildcondicion_fitid", "fildcondicion",
     "CREATE INDEX IF NOT EXISTS i_fildcondicion_fitid on fildcondicion (fitid)", "c10q98", "c1m13q9"},
    {"i_filddatos_filid", "filddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_filddatos_filid on filddatos (filid)", "c10q99", "c1m13q10"},
    {"i_croddatos_croid", "croddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_croddatos_croid on croddatos (croid)", "c10q100", "c1m13q11"},
    {"i_predgrafico_preid", "predgrafico",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_predgrafico_preid on predgrafico (preid)", "c10q101", "c1m13q12"},
    {"i_gruddatos_gruid", "gruddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_gruddatos_gruid on gruddatos (gruid)", "c10q102", "c1m13q13"},
    {"i_grudrespuestas_gruid", "grudrespuestas",
     "CREATE INDEX IF NOT EXISTS i_grudrespuestas_gruid on grudrespuestas (gruid)", "c10q103", "c1m13q14"},
    {"i_grudrespuestas_sraid", "grudrespuestas",
     "CREATE INDEX IF NOT EXISTS i_grudrespuestas_sraid on grudrespuestas (sraid)", "c10q104", "c1m13q15"},
    {"i_predmatriznombre_matid", "predmatriznombre",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_predmatriznombre_matid on predmatriznombre (matid)", "c10q105",
     "c1m13q16"},
    {"i_bdddhttp_endid", "bdddhttp", "CREATE INDEX IF NOT EXISTS i_bdddhttp_endid ON bdddhttp(endid)",
     "c10q107", "c1m13q17"},
    {"i_pagddatos_pagid", "pagddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_pagddatos_pagid on pagddatos (pagid)", "c10q114", "c1m13q24"},
    {"i_vercphp_phpid", "vercphp", "CREATE UNIQUE INDEX IF NOT EXISTS i_vercphp_phpid on vercphp (phpid)",
     "c10q115", "c1m13q25"},
    {"i_predmatriz_preid", "predmatriz",
     "CREATE INDEX IF NOT EXISTS i_predmatriz_preid on predmatriz (preid)", "c10q116", "c1m13q26"},
    {"i_predmatriz_matid", "predmatriz",
     "CREATE INDEX IF NOT EXISTS i_predmatriz_matid on predmatriz (matid)", "c10q117", "c1m13q27"},
    {"i_preddatos_preid", "preddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_preddatos_preid on preddatos (preid)", "c10q118", "c1m13q28"},
    {"i_preddatos_pagid", "preddatos", "CREATE INDEX IF NOT EXISTS i_preddatos_pagid on preddatos (pagid)",
     "c10q119", "c1m13q29"},
    {"i_preddatos_tipid", "preddatos", "CREATE INDEX IF NOT EXISTS i_preddatos_tipid on preddatos (tipid)",
     "c10q120", "c1m13q30"},
    {"i_ovanswers_sreid", "ovanswers",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_ovanswers_sreid on ovanswers (sreid)", "c10q121", "c1m13q31"},
    {"i_ovanswers_susid_preid_resid", "ovanswers",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_ovanswers_susid_preid_resid ON ovanswers (susid, preid, resid)",
     "c10q122", "c1m13q32"},
    {"i_ovextras_sraid", "ovextras", "CREATE UNIQUE INDEX IF NOT EXISTS i_ovextras_sraid on ovextras (sraid)",
     "c10q123", "c1m13q33"},
    {"i_ovextras_sreid", "ovextras", "CREATE INDEX IF NOT EXISTS i_ovextras_sreid on ovextras (sreid)",
     "c10q124", "c1m13q34"},
    {"i_ovusers_susid", "ovusers", "CREATE INDEX IF NOT EXISTS i_ovusers_susid on ovusers (susid)", "c10q125",
     "c1m13q35"},
    {"i_ovinvitations_sinid", "ovinvitations",
     "CREATE INDEX IF NOT EXISTS i_ovinvitations_sinid on ovinvitations (sinid)", "c10q127", "c1m13q36"},
    {"i_resddatos_resid", "resddatos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_resddatos_resid on resddatos (resid)", "c10q128", "c1m13q37"},
    {"i_resddatos_preid", "resddatos", "CREATE INDEX IF NOT EXISTS i_resddatos_preid on resddatos (preid)",
     "c10q129", "c1m13q38"},
    {"i_resddatos_pagid", "resddatos", "CREATE INDEX IF NOT EXISTS i_resddatos_pagid on resddatos (pagid)",
     "c10q130", "c1m13q39"},
    {"i_prectipos_tipid", "prectipos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_prectipos_tipid on prectipos (tipid)", "c10q131", "c1m13q40"},
    {"i_resdresumen_rreid", "resdresumen",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_resdresumen_rreid ON resdresumen (rreid)", "c10q132", "c1m13q41"},
    {"i_valctipos_valid", "valctipos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_valctipos_valid ON valctipos (valid)", "c10q133", "c1m13q42"},
    {"i_endctipos_endid", "endctipos",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_endctipos_endid ON endctipos (endid)", "c10q134", "c1m13q43"},
    {"i_forcfecha_forid", "forcfecha",
     "CREATE UNIQUE INDEX IF NOT EXISTS i_forcfecha_forid ON forcfecha (forid)", "c10q274", "c1m13q49"},
};

// Catches an entry added or dropped by accident at compile time, but not two entries that changed
// places. Order matters as well: kFixed[35] is i_endctipos_endid and kFixed[36] is
// i_forcfecha_forid, and the upgrade puts its per-filter indices between those two, so an entry
// inserted before them shifts that split even when the number here is adjusted.
static_assert(std::size(kFixed) == 37);

}  // namespace

std::span<const SurveyIndexStatement> FixedIndices() {
    // The span points straight at the constant array, whose strings are literals, so it stays
    // valid for the whole run of the program; the caller neither copies nor frees anything.
    return kFixed;
}

}  // namespace SurveyIndices
