ov_date_string_formats.mmddyyyy = 'mm/dd/yyyy';
