#pragma once

#include "machine/position.h"

// The position that a run-time error report names, "Error N at pgm-ctr: P": one number for
// each statement of the lesson that can fault, grouped by stage. A number is never reused or
// renumbered; a new statement takes a new number. The README lists them all.
namespace at {

using machine::Position;

// Start-up, the command menu and the error report.
inline constexpr Position GRAPHICS_MODE{101};
inline constexpr Position MENU_COLOURS{102};
inline constexpr Position MENU_POSITION{103};
inline constexpr Position REPORT_COLOURS{104};
inline constexpr Position REPORT_ERROR_NUMBER{105};
inline constexpr Position REPORT_POSITION{106};

// The selection screen.
inline constexpr Position SELECTION_COLOURS{201};
inline constexpr Position SELECTION_FRAME{202};
inline constexpr Position SELECTION_FIELD{203};
inline constexpr Position MEDIA_MENU_LINE{204};
inline constexpr Position FIRST_PROMPT_POSITION{205};
inline constexpr Position FIRST_NUMBER{206};
inline constexpr Position SECOND_PROMPT_POSITION{207};
inline constexpr Position SECOND_NUMBER{208};

// The scene.
inline constexpr Position SCENE_COLOURS{301};
inline constexpr Position SCENE_CLEAR{302};
inline constexpr Position INDEX_RATIO{303};
inline constexpr Position SCALE_CIRCLE{304};
inline constexpr Position BLOCK_UPPER_FACE{305};
inline constexpr Position BLOCK_LOWER_FACE{306};
inline constexpr Position BLOCK_LEFT_EDGE{307};
inline constexpr Position BLOCK_RIGHT_EDGE{308};
inline constexpr Position BLOCK_FILL{309};
inline constexpr Position SCALE_LIMIT{310};
inline constexpr Position SCALE_STEP{311};
inline constexpr Position SCALE_ANGLE{312};
inline constexpr Position DOT_COUNT{313};
inline constexpr Position DOT{314};
inline constexpr Position RING{315};
inline constexpr Position UPPER_MARK_X{316};
inline constexpr Position UPPER_MARK_Y{317};
inline constexpr Position LOWER_MARK_X{318};
inline constexpr Position LOWER_MARK_Y{319};
inline constexpr Position SECOND_NAME_POSITION{320};
inline constexpr Position FIRST_NAME_POSITION{321};
inline constexpr Position LABEL_POSITION{322};
inline constexpr Position LABEL_NUMBER{323};
inline constexpr Position NORMAL{324};
inline constexpr Position INCIDENCE_MARK{325};

// The angle stage.
inline constexpr Position ANGLE_PROMPT_POSITION{401};
inline constexpr Position INCIDENCE_DEG{402};
inline constexpr Position INCIDENT_DIR{403};
inline constexpr Position INCIDENT_END_X{404};
inline constexpr Position INCIDENT_END_Y{405};
inline constexpr Position INCIDENT_RAY{406};
inline constexpr Position INCIDENCE_RAD{407};
inline constexpr Position REFRACTION_COS{408};
inline constexpr Position REFRACTION_TAN{409};
inline constexpr Position EXIT_X{410};
inline constexpr Position REFRACTED_RAY{411};
inline constexpr Position EMERGENT_DIR{412};
inline constexpr Position EMERGENT_END_X{413};
inline constexpr Position EMERGENT_END_Y{414};
inline constexpr Position EMERGENT_RAY{415};
inline constexpr Position REFRACTION_RAD{416};
inline constexpr Position CONTINUATION_DIR{417};
inline constexpr Position CONTINUATION_END_X{418};
inline constexpr Position CONTINUATION_END_Y{419};
inline constexpr Position CONTINUED_RAY{420};

// The critical-angle lesson's scene.
inline constexpr Position CRITICAL_SCENE_COLOURS{601};
inline constexpr Position CRITICAL_SCENE_CLEAR{602};
inline constexpr Position CRITICAL_INDEX_RATIO{603};
inline constexpr Position CRITICAL_SCALE_CIRCLE{604};
inline constexpr Position BLOCK_FLAT_FACE{605};
inline constexpr Position CURVE_ANGLE{606};
inline constexpr Position CURVE_X{607};
inline constexpr Position CURVE_Y{608};
inline constexpr Position BLOCK_CURVED_FACE{609};
inline constexpr Position CURVE_COUNT{610};
inline constexpr Position SEMICIRCLE_FILL{611};
inline constexpr Position CRITICAL_SCALE_LIMIT{612};
inline constexpr Position CRITICAL_SCALE_STEP{613};
inline constexpr Position CRITICAL_SCALE_ANGLE{614};
inline constexpr Position CRITICAL_DOT_COUNT{615};
inline constexpr Position CRITICAL_DOT{616};
inline constexpr Position CRITICAL_RING{617};
inline constexpr Position CRITICAL_UPPER_MARK_X{618};
inline constexpr Position CRITICAL_UPPER_MARK_Y{619};
inline constexpr Position CRITICAL_LOWER_MARK_X{620};
inline constexpr Position CRITICAL_LOWER_MARK_Y{621};
inline constexpr Position AROUND_NAME_POSITION{622};
inline constexpr Position BLOCK_NAME_POSITION{623};
inline constexpr Position CRITICAL_LABEL_POSITION{624};
inline constexpr Position CRITICAL_NORMAL{625};
inline constexpr Position CRITICAL_INCIDENCE_MARK{626};
inline constexpr Position CRITICAL_TAN{627};
inline constexpr Position CRITICAL_RAD{628};
inline constexpr Position CRITICAL_DEG{629};
inline constexpr Position CRITICAL_ANGLE_POSITION{630};

// The critical-angle lesson's angle stage; the prompt and the angle's storing are 401 and 402.
inline constexpr Position LEAVING_INCIDENCE_RAD{701};
inline constexpr Position INCIDENT_START_X{702};
inline constexpr Position INCIDENT_START_Y{703};
inline constexpr Position REFLECTED_END_X{704};
inline constexpr Position REFLECTED_END_Y{705};
inline constexpr Position REFRACTION_SIN{706};
inline constexpr Position LEAVING_REFRACTION_COS{707};
inline constexpr Position LEAVING_REFRACTION_RAD{708};
inline constexpr Position REFRACTED_END_X{709};
inline constexpr Position REFRACTED_END_Y{710};
inline constexpr Position REFLECTED_RAY{711};
inline constexpr Position LEAVING_INCIDENT_RAY{712};
inline constexpr Position LEAVING_REFRACTED_RAY{713};
inline constexpr Position TOTAL_REFLECTION_POSITION{714};

}  // namespace at
